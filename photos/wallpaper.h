// The desktop background: asks the desktop to show a picture file, and says whether it did:
// success only where the desktop portal answered so, or GNOME runs and its setting reads back.
// Tests install a fake that records the calls.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class Wallpaper {
public:
    struct Result {
        bool ok = false;
        QString problem; // why not, for the user; empty when ok
    };
    using Done = std::function<void(const Result &)>;

    virtual ~Wallpaper() = default;

    // Asks the desktop to use the picture file at `path` as its background. Returns at once;
    // `done` runs once on the GUI thread with the outcome, unless `context` is destroyed first.
    virtual void set(const QString &path, QObject *context, Done done) = 0;

    static Wallpaper &instance();
    // Installs another implementation (tests); nullptr restores the desktop's own.
    static void setInstance(Wallpaper *wallpaper);

    // What the user is told when the desktop offers no way to set the wallpaper.
    static QString unsupportedText();
    // GNOME is the desktop running (XDG_CURRENT_DESKTOP): only then is its own setting written,
    // where the desktop portal cannot set the wallpaper.
    static bool gnomeIsRunning();
};
