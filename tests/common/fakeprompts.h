// Dialogs that answer from a queue and record what was shown, so no test blocks on a modal box.
#pragma once

#include "ui/prompts.h"

#include <QList>
#include <QQueue>
#include <QString>

class FakePrompts : public Prompts {
public:
    struct Shown {
        enum Kind { Message, OpenFile, SaveFile, Color } kind;
        QString text;   // message text, or the dialog title
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString filter; // file dialogs
    };

    FakePrompts();  // installs itself
    ~FakePrompts() override; // restores the real dialogs

    Answer message(QWidget *parent, const QString &text, const QString &title, Icon icon,
                   Buttons buttons) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                         int *chosenFilter) override;
    std::optional<QColor> color(QWidget *parent, const QColor &initial) override;

    // Answers are taken in order; when none is queued: Ok / No, an empty file name, cancelled colour.
    void setNextAnswer(Answer a) { m_answers.enqueue(a); }
    void setNextFileName(const QString &name) { m_fileNames.enqueue(name); }
    // The filter a save dialog reports as chosen; the first when none is queued.
    void setNextFilter(int filter) { m_filters.enqueue(filter); }
    void setNextColor(std::optional<QColor> c) { m_colors.enqueue(c); }

    QList<Shown> shown;
    QList<Shown> messages() const;
    void clear() { shown.clear(); }

private:
    QQueue<Answer> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<int> m_filters;
    QQueue<std::optional<QColor>> m_colors;
};
