/*
 * Installs one application-wide event filter with two jobs. On Enter it presses the focused push
 * button when that button is not a default one. In a text box it hands a Ctrl or Alt key to a
 * window command bound to that key. The filter's shortcut-override path reads activeBindings,
 * which gathers the enabled shortcuts, actions and button shortcuts of one window, each with the
 * widget whose focus it needs. clashes compares those same bindings pair by pair. install()
 * creates the filter only once, and only after the QApplication exists.
 */
#include "keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

// Keys a text box keeps even where the window has a command on them: they edit the text.
constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::Copy,           QKeySequence::Cut,           QKeySequence::Paste,
    QKeySequence::Undo,           QKeySequence::Redo,          QKeySequence::SelectAll,
    QKeySequence::Delete,         QKeySequence::Backspace,     QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
    QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
};

// Line edits and spin boxes count as text boxes; any other editor does not.
bool isTextBox(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

// A key works only on a widget that exists, is shown and is enabled; null gives false.
bool works(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

// Widget and widget-with-children contexts scope the key to its owner; every other context,
// application-wide included, scopes it to the window.
QWidget *scopeFor(Qt::ShortcutContext context, QWidget *owner, QWidget *window)
{
    return context == Qt::WidgetShortcut || context == Qt::WidgetWithChildrenShortcut ? owner : window;
}

// True when widget is the scope itself or lies anywhere below it.
bool within(const QWidget *widget, const QWidget *scope)
{
    return widget == scope || scope->isAncestorOf(widget);
}

// Filters the whole application, so it sees each key event before the widget it is sent to.
class KeyHandling : public QObject {
public:
    using QObject::QObject;

protected:
    // Key events reach the news engine's own windows too, whose classes are built without the
    // type information the sanitizers' check of a member call reads: that check is off here.
#if defined(__GNUC__)
    __attribute__((no_sanitize("vptr")))
#endif
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses and shortcut overrides are handled; every other event passes on
        // untouched.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        // Non-widget objects receive key events too, so the static_cast below needs this check.
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::KeyPress)
            return pressButton(widget, static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::ShortcutOverride)
            return letCommandThrough(widget, static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    // Returns true when it took the key, so the focused button never sees that Enter itself.
    static bool pressButton(QWidget *widget, QKeyEvent *key)
    {
        // A default button takes Enter in a dialog already.
        auto *button = qobject_cast<QPushButton *>(widget);
        // An autoDefault button becomes the default while it has the focus in a dialog, so it is
        // skipped as well; disabled buttons are left alone.
        if (!button || button->autoDefault() || button->isDefault() || !button->isEnabled())
            return false;
        // Keypad Enter arrives with KeypadModifier, which is masked out; any other modifier, as in
        // Shift+Enter, leaves the key untouched.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        // A held Enter is still swallowed, but it clicks only once.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }

    // Answers the shortcut override: returning true with the event ignored keeps the text box from
    // claiming the key, so Qt runs the shortcut; false leaves the box to decide as usual.
    static bool letCommandThrough(QWidget *widget, QKeyEvent *key)
    {
        // Only text boxes and only keys with Ctrl or Alt are considered; plain typing always stays
        // with the box.
        if (!isTextBox(widget) || !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // Keys the box really edits with stay with it even when a command is bound to them.
        for (QKeySequence::StandardKey editing : kEditingKeys) {
            if (key->matches(editing))
                return false;
        }
        // The pressed key without its keypad flag, so Ctrl with keypad 5 compares equal to a
        // Ctrl+5 binding.
        const QKeySequence keys(key->keyCombination().toCombined() & ~Qt::KeypadModifier);
        // Bindings are gathered afresh on each such key, so they match the window's state at that
        // moment; a binding counts only when the text box lies inside its scope.
        for (const keyboard::Binding &b : keyboard::activeBindings(widget->window())) {
            if (b.keys == keys && within(widget, b.scope)) {
                key->ignore(); // not the text box's: the command runs
                return true;
            }
        }
        return false;
    }
};

} // namespace

namespace keyboard {

// Later calls do nothing once the filter exists; a call made before the QApplication exists does
// nothing and leaves a later call free to install it.
void install()
{
    static QObject *handling = nullptr;
    if (handling || !qApp)
        return;
    handling = new KeyHandling(qApp); // lives as long as the application
    qApp->installEventFilter(handling);
}

// Gathers shortcuts first, then actions, then buttons. An entry with the same owner, scope and key
// index as an earlier one is dropped, so an action reached through several widgets with the window
// as its scope appears once per key.
QList<Binding> activeBindings(QWidget *window)
{
    QList<Binding> bindings;
    auto add = [&](const QList<QKeySequence> &keys, QObject *owner, QWidget *scope, const QString &name) {
        for (int i = 0; i < keys.size(); ++i) {
            // An empty sequence is skipped but keeps its index, so occurrence stays the key's
            // position in its owner's list.
            if (keys[i].isEmpty())
                continue;
            const bool known = std::any_of(bindings.cbegin(), bindings.cend(), [&](const Binding &b) {
                return b.owner == owner && b.scope == scope && b.occurrence == i;
            });
            if (!known)
                bindings << Binding{keys[i], owner, scope, name, i};
        }
    };
    // A shortcut counts only when its parent is a working widget of this very window; findChildren
    // also reaches child dialogs, which are excluded here.
    for (QShortcut *shortcut : window->findChildren<QShortcut *>()) {
        auto *owner = qobject_cast<QWidget *>(shortcut->parent());
        if (!shortcut->isEnabled() || !works(owner) || owner->window() != window)
            continue;
        // The shortcut's own object name, or else its parent widget's, names it in clash reports.
        const QString name = shortcut->objectName().isEmpty() ? owner->objectName() : shortcut->objectName();
        add(shortcut->keys(), shortcut, scopeFor(shortcut->context(), owner, window), name);
    }
    // An action needs at least one shortcut and is counted once for each widget of this window it
    // is added to, each widget giving its own scope.
    for (QAction *action : window->findChildren<QAction *>()) {
        if (!action->isEnabled() || action->shortcuts().isEmpty())
            continue;
        for (QObject *object : action->associatedObjects()) {
            auto *owner = qobject_cast<QWidget *>(object);
            // An action in a pop-up menu works through the widgets it is added to besides it.
            if (!works(owner) || owner->window() != window)
                continue;
            add(action->shortcuts(), action, scopeFor(action->shortcutContext(), owner, window), action->objectName());
        }
    }
    // A button's shortcut is taken as window-wide, whatever widget has the focus.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (works(button) && !button->shortcut().isEmpty())
            add({button->shortcut()}, button, window, button->objectName());
    }
    return bindings;
}

// Each pair of bindings is compared once (j after i), so n bindings make n(n-1)/2 comparisons, and
// each clashing pair adds one line.
QStringList clashes(QWidget *window)
{
    const QList<Binding> bindings = activeBindings(window);
    QStringList found;
    for (qsizetype i = 0; i < bindings.size(); ++i) {
        for (qsizetype j = i + 1; j < bindings.size(); ++j) {
            const Binding &a = bindings[i];
            const Binding &b = bindings[j];
            if (a.keys != b.keys)
                continue;
            // One action with the same key twice is as ambiguous as two actions with it.
            const bool clash = a.owner == b.owner ? a.occurrence != b.occurrence
                                                  : within(a.scope, b.scope) || within(b.scope, a.scope);
            // Two owners clash when one scope contains the other: a window-wide key and the same
            // key on a list inside the window both apply while the list has the focus. The same
            // owner at one index, for example one action in two widgets, is not a clash.
            if (clash) {
                found << QStringLiteral("%1: %2 and %3")
                             .arg(a.keys.toString(QKeySequence::PortableText), a.name, b.name);
            }
        }
    }
    return found;
}

} // namespace keyboard
