// The desktop background: one call that asks the desktop to show a picture file.
// Tests install a fake that records the calls.
#pragma once

#include <QString>

class Wallpaper {
public:
    virtual ~Wallpaper() = default;

    // Asks the desktop to use the picture file at `path` as its background. Returns at once;
    // whether the desktop obliged is not reported.
    virtual void set(const QString &path) = 0;

    static Wallpaper &instance();
    // Installs another implementation (tests); nullptr restores the desktop's own.
    static void setInstance(Wallpaper *wallpaper);
};
