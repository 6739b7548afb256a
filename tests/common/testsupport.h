// Shared test fixtures: a private program folder and dialogs that answer from a queue.
#pragma once

#include "app/prompts.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A program folder of the test's own: copies of DB1.mdb and DB2.mdb and the Images folder
// (linked, read-only use). The program is pointed at it for the fixture's lifetime.
class ProgramFolder {
public:
    enum Option { WithImages = 1, CopyImages = 2 };
    explicit ProgramFolder(int options = WithImages);
    ~ProgramFolder();

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString db1() const;
    QString db2() const;
    QString images() const;
    QString file(const QString &name) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// The built program folder (build output), for read-only checks.
QString builtProgramFolder();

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
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter) override;
    std::optional<QColor> color(QWidget *parent, const QColor &initial) override;

    // Answers are taken in order; when none is queued: Ok / No, an empty file name, cancelled colour.
    void setNextAnswer(Answer a) { m_answers.enqueue(a); }
    void setNextFileName(const QString &name) { m_fileNames.enqueue(name); }
    void setNextColor(std::optional<QColor> c) { m_colors.enqueue(c); }

    QList<Shown> shown;
    QList<Shown> messages() const;
    void clear() { shown.clear(); }

private:
    QQueue<Answer> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<std::optional<QColor>> m_colors;
};
