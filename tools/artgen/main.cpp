// Build-time artwork generator: draws every picture the program ships with.
//
//   vantaro_artgen --images <Images folder> --builtin <folder embedded into the program>
//                  --flags <folder of <iso>.png flags> --stamp <file>
//
// Output is deterministic: the same sources give the same bytes on every run.

#include "art.h"
#include "flags.h"
#include "icons.h"
#include "photos.h"
#include "portraits.h"

#include "data/content.h"
#include "photos/gifwriter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Quality passed to art::saveJpeg for every JPEG written here: photos, thumbnails, portraits and
// the compressed backgrounds.
constexpr int kJpegQuality = 90;
// Length in pixels of a thumbnail's longer side at scale 1.
constexpr int kThumbnailSide = 130;
// Pictures shown on a screen of display scale 2, or in an enlarged window, are drawn from a twin
// with twice the pixels: "name@2x.ext" beside "name.ext".
constexpr int kTwinScale = 2;

QString twinOf(const QString &path)
{
    const int dot = int(path.lastIndexOf(u'.'));
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

// Pairs one output file with the function that draws and writes it. make receives the output path
// and fills *error on failure, which main collects; main hands jobs to threads in no fixed order.
struct Job {
    QString output;
    std::function<bool(const QString &path, QString *error)> make;
};

// Fits the longer side to kThumbnailSide, rounding the shorter side, and only then multiplies by
// scale. A 640 x 480 photo gives 130 x 98 (97.5 rounded up), and its twin is 260 x 196, exactly
// double, because rounding happens before scaling.
QImage thumbnail(const QImage &photo, int scale = 1)
{
    const QSize size = photo.width() >= photo.height()
                           ? QSize(kThumbnailSide, qRound(photo.height() * double(kThumbnailSide) / photo.width()))
                           : QSize(qRound(photo.width() * double(kThumbnailSide) / photo.height()), kThumbnailSide);
    return photo.scaled(size * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any earlier file untouched. error is dereferenced without a check, so it must not be
// null.
bool writeBytes(const QByteArray &bytes, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Lists every output in a fixed order: flags, manager portraits, photos with their thumbnails, the
// home background, the window and page backgrounds, icons, cursors and toolbar pictures. Nothing
// is drawn here; each job draws only when main runs it.
std::vector<Job> plan(const QDir &images, const QDir &builtin, const QString &flagDir)
{
    std::vector<Job> jobs;
    // Wraps a drawing function into a job body that saves its result as a JPEG at kJpegQuality.
    auto jpeg = [](std::function<QImage()> draw) {
        return [draw](const QString &path, QString *error) { return art::saveJpeg(draw(), path, kJpegQuality, error); };
    };

    for (const QString &team : content::teamList()) {
        for (int scale : {1, kTwinScale}) {
            const QString file = images.filePath(content::flagFile(team));
            // If makeFlag returns a null image the GIF is not written, and the job fails with
            // whatever makeFlag put in error, or with the path if that is empty.
            jobs.push_back({scale == 1 ? file : twinOf(file), [team, flagDir, scale](const QString &path, QString *error) {
                                const QImage flag = art::makeFlag(team, flagDir, error, scale);
                                return !flag.isNull() && writeGif(flag, path, error);
                            }});
        }
    }

    // Several managers can share one portrait file. Only the first row naming a file makes jobs,
    // and that row's team is the one passed to drawPortrait.
    QSet<QString> portraits;
    for (const content::ManagerRow &row : content::managers()) {
        const QString file = QString::fromUtf8(row.portrait);
        if (portraits.contains(file))
            continue;
        portraits.insert(file);
        const QString team = QString::fromUtf8(row.team);
        for (int scale : {1, kTwinScale}) {
            const QString path = scale == 1 ? images.filePath(file) : twinOf(images.filePath(file));
            // This one file name gets the generic unknown portrait, which takes no team.
            if (file == QLatin1String("unman.jpg"))
                jobs.push_back({path, jpeg([scale] { return art::drawUnknownPortrait(scale); })});
            else
                jobs.push_back({path, jpeg([file, team, scale] { return art::drawPortrait(file, team, scale); })});
        }
    }

    for (const content::PhotoRow &row : content::photos()) {
        // The job keeps a pointer into the rows of content::photos() and dereferences it only when
        // run, after plan has returned.
        const content::PhotoRow *r = &row;
        const QString thumb = builtin.filePath(QStringLiteral("thumbs/Image%1.jpg").arg(row.image));
        // The thumbnail and its twin are made from the large photo, so all three are drawn in one job.
        jobs.push_back({images.filePath(QString::fromUtf8(row.file)), [r, thumb](const QString &path, QString *error) {
                            const QImage photo = art::drawPhoto(*r);
                            return art::saveJpeg(photo, path, kJpegQuality, error) &&
                                   art::saveJpeg(thumbnail(photo), thumb, kJpegQuality, error) &&
                                   art::saveJpeg(thumbnail(photo, kTwinScale), twinOf(thumb), kJpegQuality, error);
                        }});
    }
    const QString home = images.filePath(QString::fromLatin1(content::homeBackgroundFile));
    jobs.push_back({home, jpeg([] { return art::drawHomeBackground(); })});
    jobs.push_back({twinOf(home), jpeg([] { return art::drawHomeBackground(kTwinScale); })});

    // The two backgrounds are painted before the window first shows: stored as raw 32-bit pixels
    // (800 x 600, rows top to bottom) they are used straight from the program's resources.
    auto raw = [](std::function<QImage()> draw) {
        return [draw](const QString &path, QString *error) {
            // At scale 1 an RGB32 row of 800 pixels is 3200 bytes, a multiple of four, so the bits
            // carry no row padding and the file is exactly 800 x 600 x 4 = 1,920,000 bytes.
            const QImage image = draw().convertToFormat(QImage::Format_RGB32);
            QFile file(path);
            const qsizetype bytes = image.sizeInBytes();
            if (file.open(QIODevice::WriteOnly)
                && file.write(reinterpret_cast<const char *>(image.constBits()), bytes) == bytes)
                return true;
            // On failure the message names only the path.
            if (error)
                *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        };
    };
    jobs.push_back({builtin.filePath(QStringLiteral("window_background.rgb32")), raw([] { return art::drawWindowBackground(); })});
    jobs.push_back({builtin.filePath(QStringLiteral("page_background.rgb32")), raw([] { return art::drawPageBackground(); })});
    // Their twins are read only when a scaled window needs them: compressed.
    jobs.push_back({builtin.filePath(QStringLiteral("window_background@2x.jpg")),
                    jpeg([] { return art::drawWindowBackground(kTwinScale); })});
    jobs.push_back({builtin.filePath(QStringLiteral("page_background@2x.jpg")),
                    jpeg([] { return art::drawPageBackground(kTwinScale); })});
    // One PNG per listed size, each drawn afresh by drawIcon at that size rather than scaled from
    // another.
    for (int size : {16, 32, 48, 128, 256}) {
        jobs.push_back({builtin.filePath(QStringLiteral("icon%1.png").arg(size)), [size](const QString &path, QString *error) {
                            return art::savePng(art::drawIcon(size), path, error);
                        }});
    }
    jobs.push_back({builtin.filePath(QStringLiteral("icon.svg")),
                    [](const QString &path, QString *error) { return writeBytes(art::iconSvg(), path, error); }});
    jobs.push_back({builtin.filePath(QStringLiteral("hand.png")),
                    [](const QString &path, QString *error) { return art::savePng(art::drawHandCursor(), path, error); }});
    jobs.push_back({builtin.filePath(QStringLiteral("pencil.png")), [](const QString &path, QString *error) {
                        return art::savePng(art::drawPencilCursor(), path, error);
                    }});
    // Each toolbar key gets a 1x GIF and a 2x GIF; the RGB value of kToolbarMask goes to writeGif
    // as its last argument.
    for (const QString &key : art::toolbarKeys()) {
        for (int scale : {1, kTwinScale}) {
            const QString file = builtin.filePath(QStringLiteral("toolbar/%1.gif").arg(key));
            jobs.push_back({scale == 1 ? file : twinOf(file), [key, scale](const QString &path, QString *error) {
                                return writeGif(art::drawToolbarImage(key, scale), path, error, art::kToolbarMask.rgb());
                            }});
        }
    }
    return jobs;
}

} // namespace

int main(int argc, char *argv[])
{
    // Created before anything is drawn, because Qt needs a GUI application for the fonts and text
    // painted onto QImages.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the pictures of the program."));
    parser.addHelpOption();
    const QCommandLineOption imagesOpt(QStringLiteral("images"), QStringLiteral("Images folder to fill."),
                                       QStringLiteral("dir"));
    const QCommandLineOption builtinOpt(QStringLiteral("builtin"), QStringLiteral("Folder of pictures built into the program."),
                                        QStringLiteral("dir"));
    const QCommandLineOption flagsOpt(QStringLiteral("flags"), QStringLiteral("Folder of flag pictures named <iso code>.png."),
                                      QStringLiteral("dir"), QStringLiteral("/usr/share/iso-flags-png-320x240"));
    const QCommandLineOption stampOpt(QStringLiteral("stamp"), QStringLiteral("File listing what was written."),
                                      QStringLiteral("file"));
    const QCommandLineOption jobsOpt(QStringLiteral("jobs"), QStringLiteral("Pictures drawn at the same time."),
                                     QStringLiteral("n"));
    parser.addOptions({imagesOpt, builtinOpt, flagsOpt, stampOpt, jobsOpt});
    parser.process(app);
    // Exit code 2 marks a usage error; 1 marks a failure while making folders or pictures or while
    // writing the stamp.
    if (!parser.isSet(imagesOpt) || !parser.isSet(builtinOpt)) {
        std::fprintf(stderr, "vantaro_artgen: --images and --builtin are required\n");
        return 2;
    }

    const QDir images(parser.value(imagesOpt));
    const QDir builtin(parser.value(builtinOpt));
    // Jobs write straight into these folders, thumbs and toolbar included, so all four are made
    // before any drawing starts.
    for (const QString &dir : {images.path(), builtin.path(), builtin.filePath(QStringLiteral("thumbs")),
                               builtin.filePath(QStringLiteral("toolbar"))}) {
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "vantaro_artgen: cannot create %s\n", qPrintable(dir));
            return 1;
        }
    }
    // Fonts are loaded once, on the main thread, before any worker starts drawing.
    art::loadFonts();

    const std::vector<Job> jobs = plan(images, builtin, parser.value(flagsOpt));
    // Every picture has its own seed, so drawing them side by side changes no byte.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    // --jobs is read with toInt, so a value that is not a number reads as 0 and, like any value
    // below 1, becomes 1. Without --jobs the core count is used, capped at 8, or 1 when
    // hardware_concurrency reports 0.
    const int threads = parser.isSet(jobsOpt) ? std::max(1, parser.value(jobsOpt).toInt())
                                              : int(std::min(hardware, 8u));
    // Shared job cursor: each next++ hands an index to exactly one thread, and a thread stops at
    // its first index past the end.
    std::atomic<size_t> next{0};
    std::mutex failuresLock;
    QStringList failures;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            QString error;
            if (!jobs[i].make(jobs[i].output, &error)) {
                const std::lock_guard<std::mutex> lock(failuresLock);
                // An empty error falls back to the output path, so every failure still gets a
                // line.
                failures.append(error.isEmpty() ? jobs[i].output : error);
            }
        }
    };
    std::vector<std::thread> pool;
    // Only threads - 1 extra threads start here, because the calling thread runs the same worker
    // too; with threads = 1 everything is drawn on the main thread.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    for (std::thread &t : pool)
        t.join();

    if (!failures.isEmpty()) {
        // Threads finish in no fixed order, so the failures are sorted to make the report the same
        // on every run.
        failures.sort();
        for (const QString &f : failures)
            std::fprintf(stderr, "vantaro_artgen: %s\n", qPrintable(f));
        return 1;
    }

    // The stamp is written only when every job succeeded; a failed run has already returned and
    // leaves any old stamp in place.
    if (parser.isSet(stampOpt)) {
        QStringList written;
        for (const Job &job : jobs)
            written.append(QDir::cleanPath(job.output));
        // Thumbnails are written inside the photo jobs rather than as jobs of their own, so their
        // paths are rebuilt here with the same formula plan uses. The two must stay in step for
        // the stamp to list what was written.
        for (const content::PhotoRow &row : content::photos()) {
            const QString thumb = builtin.filePath(QStringLiteral("thumbs/Image%1.jpg").arg(row.image));
            written.append(QDir::cleanPath(thumb));
            written.append(QDir::cleanPath(twinOf(thumb)));
        }
        // Cleaned, sorted paths, one per line with a trailing newline, so the stamp bytes depend
        // only on the set of outputs.
        written.sort();
        QString error;
        if (!writeBytes((written.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), parser.value(stampOpt), &error)) {
            std::fprintf(stderr, "vantaro_artgen: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
