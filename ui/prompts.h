// Message boxes, file dialogs and the colour dialog go through one interface, so that tests can
// answer them and read what was shown without ever blocking on a modal dialog.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

class Prompts {
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Buttons { Ok, YesNo, OkCancel, SaveDiscardCancel };
    enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

    virtual ~Prompts() = default;

    // The text may separate its lines with a carriage return alone; the box shows two lines.
    virtual Answer message(QWidget *parent, const QString &text, const QString &title, Icon icon,
                           Buttons buttons = Buttons::Ok) = 0;
    // Filters are written as "Description|*.ext|Other|*.x;*.y"; an empty result means cancelled.
    // `folder` is the folder the dialog starts in.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &folder = QString()) = 0;
    // `suggested` is the folder or file the dialog starts at. `chosenType`, when given, receives
    // the description of the type chosen in the dialog ("Jpg File").
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                 const QString &suggested = QString(), QString *chosenType = nullptr) = 0;
    // nullopt when cancelled.
    virtual std::optional<QColor> color(QWidget *parent, const QColor &initial) = 0;
    // A question answered by one of the buttons, named in order, the last one cancelling (it also
    // answers Escape and the close box). Returns the index of the button pressed.
    virtual int choose(QWidget *parent, const QString &text, const QString &title, Icon icon,
                       const QStringList &buttons);

    // Puts items in an order the user chooses (moving them up and down, or at random); the items
    // in that order, or an empty list when cancelled.
    virtual QStringList chooseOrder(QWidget *parent, const QString &text, const QString &title,
                                    const QStringList &items);

    static Prompts &instance();
    // Installs another implementation (tests); nullptr restores the real dialogs.
    static void setInstance(Prompts *prompts);
};

// "Gif File|*.gif|Bitmap File|*.bmp|" -> "Gif File (*.gif);;Bitmap File (*.bmp)"
QString qtFileFilter(const QString &pipeFilter);
// The descriptions of a filter's types, in order: "Gif File", "Bitmap File".
QStringList fileTypeNames(const QString &pipeFilter);
