// The Latest News toolbar, left to right: one table of the buttons' keys, captions and pictures.
// The page builds its actions from it; the artwork generator draws one picture per key
// (toolbar/<key>.gif among the built-in pictures), and the build lists those files from it.
#pragma once

namespace newstoolbar {

enum class Command { Open, Save, Back, Forward, Stop, Refresh, Home, Connect, Disconnect };

struct Button {
    Command command;
    const char *key; // also the name of its picture
    const char *caption;
    bool separatorBefore;
};

inline constexpr Button kButtons[] = {
    {Command::Open, "open", "Open", false},
    {Command::Save, "save", "Save", false},
    {Command::Back, "back", "Back", true},
    {Command::Forward, "forward", "Forward", false},
    {Command::Stop, "stop", "Stop", false},
    {Command::Refresh, "refresh", "Refresh", false},
    {Command::Home, "home", "Home", false},
    {Command::Connect, "connect", "Connect", true},
    {Command::Disconnect, "disconnect", "Disconnect", false},
};

// Pictures are 21 x 17 pixels; light grey is transparent.
inline constexpr int kImageWidth = 21;
inline constexpr int kImageHeight = 17;

} // namespace newstoolbar
