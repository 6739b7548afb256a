/*
 * Implements Prompts with Qt's message box, file dialogs and colour dialog, and converts filters
 * written as "name|patterns|name|patterns" into Qt's filter strings. Prompts::instance() returns
 * the Qt implementation unless setInstance() has put another in place, so callers reach whichever
 * one is set. File dialogs use an icon provider that judges files by name alone. saveFileName
 * reports the chosen file type by matching the selected Qt filter back to the same position among
 * the filter's names.
 */
#include "prompts.h"
#include "promptsbox.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMessageBox>
#include <QStringList>

namespace {

// Icons and type names from the file's name alone. Qt's own provider reads a file's first bytes
// to tell its type, and reading a pipe, a device or some files under /proc never returns.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    // The style's pictures where the desktop has no icon theme.
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    // Roots get the drive icon and folders the folder icon; a file's icon comes from the theme by
    // the MIME type its extension suggests, then from the generic type's icon, and otherwise it
    // gets the plain file icon.
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        if (info.isFile()) {
            const QMimeType mime = m_mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
            // The generic icon name is the fallback handed to fromTheme, used when the theme lacks
            // the specific one.
            const QIcon themed = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
            if (!themed.isNull())
                return themed;
        }
        return icon(File);
    }

    // Anything that is neither a folder nor a regular file, such as a pipe or a device, is called
    // "Special file" without any type lookup.
    QString type(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Drive");
        if (info.isDir())
            return QStringLiteral("Folder");
        if (!info.isFile())
            return QStringLiteral("Special file");
        const QMimeType mime = m_mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        // The type's readable comment is used when there is one, else its MIME name.
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_mimes;
};

// A file dialog that never looks inside files. The provider is set before the dialog lists a
// folder, so not even the first listing reads a file.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
               QFileDialog::AcceptMode mode)
        : QFileDialog(parent, title, QString(), filter)
    {
        setObjectName(QStringLiteral("fileDialog"));
        // The provider is a member, so it lives exactly as long as the dialog that uses it.
        setIconProvider(&m_icons);
        setAcceptMode(mode);
        // `folder` may name a folder or a file: a folder is opened as it is, while a file such as
        // "Reports/summary.txt" opens "Reports" with "summary.txt" preselected.
        if (!folder.isEmpty())
            setDirectory(QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath());
        if (!folder.isEmpty() && !QFileInfo(folder).isDir())
            selectFile(QFileInfo(folder).fileName());
    }

    // Returns the first chosen path, or an empty string on cancel or no selection; chosenType
    // receives the pipe-filter name whose Qt filter the user left selected.
    QString run(const QString &pipeFilter, QString *chosenType)
    {
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
            return {};
        if (chosenType) {
            // Both lists come from the same pipe filter and skip the same empty names, so index k
            // of one matches index k of the other; an unmatched filter gives index -1, for which
            // value() returns an empty name.
            const QStringList qtFilters = qtFileFilter(pipeFilter).split(QStringLiteral(";;"));
            *chosenType = fileTypeNames(pipeFilter).value(int(qtFilters.indexOf(selectedNameFilter())));
        }
        return selectedFiles().constFirst();
    }

private:
    NameOnlyIconProvider m_icons;
};

} // namespace

// "\r\n" is replaced first so that it becomes one line break, not two.
void setUpMessageBox(QMessageBox &box, const QString &text, const QString &title, Prompts::Icon icon)
{
    box.setWindowTitle(title);
    // A carriage return alone separates lines too.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    switch (icon) {
    case Prompts::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Prompts::Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Prompts::Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Prompts::Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Prompts::Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
}

namespace {

class QtPrompts final : public Prompts {
public:
    Answer message(QWidget *parent, const QString &text, const QString &title, Icon icon,
                   Buttons buttons) override
    {
        QMessageBox box(parent);
        setUpMessageBox(box, text, title, icon);
        // With SaveDiscardCancel, Save is the default button, so Enter saves.
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::SaveDiscardCancel:
            box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Save);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Save: return Answer::Save;
        case QMessageBox::Discard: return Answer::Discard;
        // When only OK was offered the answer is Ok, a Yes/No box answers No, and a box with
        // Cancel answers Cancel.
        default:
            // Closed with Escape or the close box.
            if (buttons == Buttons::YesNo)
                return Answer::No;
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
    }

    // ExistingFile accepts only a file that exists; no chosen type is reported.
    QString openFileName(QWidget *parent, const QString &title, const QString &filter, const QString &folder) override
    {
        FileDialog dialog(parent, title, folder, qtFileFilter(filter), QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.run(filter, nullptr);
    }

    // `suggested` may be a full file name, which the dialog opens its folder on and preselects.
    QString saveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &suggested,
                         QString *chosenType) override
    {
        FileDialog dialog(parent, title, suggested, qtFileFilter(filter), QFileDialog::AcceptSave);
        return dialog.run(filter, chosenType);
    }

    // A cancelled colour dialog gives an invalid colour, which is reported as no value.
    std::optional<QColor> color(QWidget *parent, const QColor &initial) override
    {
        const QColor c = QColorDialog::getColor(initial, parent);
        if (!c.isValid())
            return std::nullopt;
        return c;
    }
};

// Set by setInstance; null means the Qt implementation is used.
Prompts *g_override = nullptr;

} // namespace

// The Qt implementation is built on first use and kept for the program's run; an override takes
// its place until setInstance(nullptr).
Prompts &Prompts::instance()
{
    static QtPrompts real;
    return g_override ? *g_override : real;
}

// Only the pointer is kept: the caller keeps ownership and must keep the object alive while it is
// set.
void Prompts::setInstance(Prompts *prompts)
{
    g_override = prompts;
}

// The even-numbered parts are the names: "Text|*.txt|All|*.*" gives Text and All; a trailing name
// without patterns and any empty name are dropped.
QStringList fileTypeNames(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(u'|');
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i].isEmpty())
            names << parts[i];
    }
    return names;
}

// Each name and pattern pair becomes "name (patterns)" with semicolons and commas turned into
// spaces, so "Pictures|*.gif;*.bmp" gives "Pictures (*.gif *.bmp)"; the pairs are joined with
// ";;".
QString qtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ').replace(u',', u' ');
        // simplified() collapses runs of spaces, so "*.gif; *.bmp" keeps a single space between
        // the patterns.
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return filters.join(QStringLiteral(";;"));
}
