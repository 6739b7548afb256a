// Dialogs that answer from a queue and record what was shown, so no test blocks on a modal box.
#pragma once

#include "ui/prompts.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

class FakePrompts : public Prompts {
public:
    struct Shown {
        enum Kind { Message, OpenFile, SaveFile, Color, Choice, Order } kind;
        QString text;   // message text, or the dialog title
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString filter; // file dialogs
        QString suggested; // the folder or file a file dialog started at
        QStringList choices; // the buttons of a choose() question, the items of a chooseOrder()
    };

    FakePrompts();  // installs itself
    ~FakePrompts() override; // restores the real dialogs

    Answer message(QWidget *parent, const QString &text, const QString &title, Icon icon,
                   Buttons buttons) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                         const QString &folder) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &suggested,
                         QString *chosenType) override;
    std::optional<QColor> color(QWidget *parent, const QColor &initial) override;
    int choose(QWidget *parent, const QString &text, const QString &title, Icon icon,
               const QStringList &buttons) override;
    QStringList chooseOrder(QWidget *parent, const QString &text, const QString &title,
                            const QStringList &items) override;

    // Answers are taken in order; when none is queued: Ok / No / Cancel, an empty file name, cancelled colour.
    void setNextAnswer(Answer a) { m_answers.enqueue(a); }
    // `type` is the file type chosen in a save dialog; by default its first one.
    void setNextFileName(const QString &name, const QString &type = QString())
    {
        m_fileNames.enqueue(name);
        m_types.enqueue(type);
    }
    void setNextColor(std::optional<QColor> c) { m_colors.enqueue(c); }
    // The button of the next question, by its text; when none is queued the last (cancelling) one.
    void setNextChoice(const QString &button) { m_choices.enqueue(button); }
    // The order the next chooseOrder() returns; when none is queued it is cancelled.
    void setNextOrder(const QStringList &order) { m_orders.enqueue(order); }

    QList<Shown> shown;
    QList<Shown> messages() const;
    QList<Shown> questions() const; // the choose() questions
    void clear() { shown.clear(); }

private:
    QQueue<Answer> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<QString> m_types;
    QQueue<std::optional<QColor>> m_colors;
    QQueue<QString> m_choices;
    QQueue<QStringList> m_orders;
};
