/*
 * Runs an export from a save dialog to a written file. filterOf turns the choices into the
 * dialog's filter, and the file name and filter the dialog returns pick one choice. exportBytes
 * then builds the bytes and writeFileAtomically writes them. The format always comes from the
 * file's extension. The chosen filter only adds an extension to a name that has none, or picks
 * among several choices of the same format. Every failure after the dialog is reported through
 * Prompts before false is returned.
 */
#include "exportdialog.h"

#include "data/userfolders.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

namespace exporting {

namespace {

// Each choice adds two parts, its description and then "*" with its format's extension, all joined
// by '|'; so three choices give six parts.
QString filterOf(const QList<ExportChoice> &choices)
{
    QStringList parts;
    for (const ExportChoice &c : choices)
        parts << c.description << u'*' + extensionOf(c.format);
    return parts.join(u'|');
}

// The choice for the file name: the chosen type when its format is the name's, else the first
// choice of the name's format.
const ExportChoice *choiceFor(const QList<ExportChoice> &choices, const ExportChoice *chosen, Format format)
{
    if (chosen && chosen->format == format)
        return chosen;
    for (const ExportChoice &c : choices) {
        if (c.format == format)
            return &c;
    }
    return nullptr;
}

} // namespace

bool exportThroughDialog(QWidget *parent, const QString &title, const QList<ExportChoice> &choices,
                         const ExportInput &input)
{
    QString chosenType;
    QString file = Prompts::instance().saveFileName(parent, title, filterOf(choices),
                                                    userfolders::startFolder(userfolders::Kind::Exports), &chosenType);
    if (file.isEmpty())
        return false; // cancelled
    // Matches the filter the dialog reports against the descriptions. When descriptions repeat,
    // the last one wins; an unmatched or empty type leaves chosen null.
    const ExportChoice *chosen = nullptr;
    for (const ExportChoice &c : choices) {
        if (c.description == chosenType)
            chosen = &c;
    }
    // Only a name with no suffix gets the chosen filter's extension. A name with some other suffix
    // keeps it and is judged by that suffix below.
    if (QFileInfo(file).suffix().isEmpty() && chosen)
        file += extensionOf(chosen->format);
    const std::optional<Format> format = formatOfFile(file);
    // An unrecognised extension, or a format that none of the choices offers, ends in a warning
    // listing the extensions of every offered format.
    const ExportChoice *choice = format ? choiceFor(choices, chosen, *format) : nullptr;
    if (!choice) {
        QList<Format> offered;
        for (const ExportChoice &c : choices)
            offered << c.format;
        Prompts::instance().message(parent,
                                    QStringLiteral("%1 was not written: choose a name that ends in %2.")
                                        .arg(QFileInfo(file).fileName(), extensions(offered).join(QStringLiteral(", "))),
                                    title, Prompts::Icon::Warning);
        return false;
    }
    // The wait cursor covers both building and writing, and is restored before any message is
    // shown.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QString error;
    QStringList notes;
    const QByteArray bytes = exportBytes(choice->content, choice->format, input, &error, &notes);
    // Empty bytes count as failure and nothing is written; the message shown is whatever error
    // then holds.
    const bool written = !bytes.isEmpty() && writeFileAtomically(file, bytes, &error);
    QGuiApplication::restoreOverrideCursor();
    if (!written) {
        Prompts::instance().message(parent, error, title, Prompts::Icon::Warning);
        return false;
    }
    // Only a successfully written file is remembered for the Exports folder kind.
    userfolders::remember(userfolders::Kind::Exports, file);
    // Written, with something the user should know about it (a calendar's numbers not kept).
    if (!notes.isEmpty())
        Prompts::instance().message(parent,
                                    QCoreApplication::translate("ExportDialog", "%1 was written.\r%2")
                                        .arg(QFileInfo(file).fileName(), notes.join(u'\n')),
                                    title, Prompts::Icon::Information);
    return true;
}

} // namespace exporting
