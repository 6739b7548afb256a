/*
 * Keeps a window's controls scaled to the window as a whole: a DesignScaler filters the root
 * window and every non-window descendant, holding one Record per widget with its designed place,
 * font and icon size. On a resize of the root, update() works out one factor and origin, rescales
 * the root's font and brings every shown widget up to date. Hidden widgets are scaled on their
 * Show event. Moves, fonts and icon sizes the program sets later are read back through the event
 * filter as new design values, while m_applying keeps the scaler from reading its own changes.
 * After a widget is scaled, it receives changedEvent().
 */
#include "designscale.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QFrame>
#include <QHash>
#include <QGroupBox>
#include <QLayout>
#include <QMetaProperty>
#include <QToolBar>
#include <QVariant>
#include <QWidget>
#include <QtMath>

namespace {

// Set on the root window; designscale::factor() reads it from a widget's nearest window.
const char *const kFactorProperty = "designScaleFactor";
const char *const kContainerProperty = "designContainer";

// Widgets whose children are placed by the program in design units: frames, plain widgets and
// those marked so. Every other widget places its own children (scroll areas, combo boxes, views).
bool isDesignContainer(const QWidget *widget)
{
    // The exact metaObject is compared, so a subclass of QWidget or QFrame counts only when it is
    // marked through setDesignContainer(). A QGroupBox counts with its subclasses, because
    // qobject_cast matches them.
    const QMetaObject *meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject
        || qobject_cast<const QGroupBox *>(widget) || widget->property(kContainerProperty).toBool();
}

// Only direct children are returned, and child windows are left out, since their places are not
// this window's design.
QList<QWidget *> childWidgets(const QWidget *widget)
{
    QList<QWidget *> children;
    for (QObject *child : widget->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            children << static_cast<QWidget *>(child);
    }
    return children;
}

// The widgets whose "iconSize" property adopt() reads and scales.
bool hasIconSize(const QWidget *widget)
{
    return qobject_cast<const QToolBar *>(widget) || qobject_cast<const QAbstractButton *>(widget);
}

// Text as a user sees it on the pages: names, dates, captions.
const QString kSampleText = QStringLiteral("Republic of Ireland 2002-06-01 11:30 Find a match Players");

// The font at `factor` times the design size, whose text is no wider than `factor` times the
// design's: glyphs do not grow exactly with the size, and a text that fits its box as designed must
// fit it at every scale.
QFont scaledFont(const QFont &design, double factor)
{
    // At factor 1 the design font comes back untouched, so the default window size changes
    // nothing.
    if (factor == 1.0)
        return design;
    // Keyed by the font's key and the factor at ten significant digits; the value is a point size
    // for point fonts and a pixel size otherwise.
    static QHash<QString, double> sizes; // by font and factor: measured once
    const QString key = design.key() + u'@' + QString::number(factor, 'g', 10);
    QFont font = design;
    if (const auto known = sizes.constFind(key); known != sizes.cend()) {
        if (design.pointSizeF() > 0)
            font.setPointSizeF(*known);
        else
            font.setPixelSize(qMax(1, qRound(*known)));
        return font;
    }
    const bool points = design.pointSizeF() > 0;
    // Example: a 10 pt font at factor 1.5 starts at 15 pt, and allowed is 1.5 times the sample's
    // design width. If the sample measures 3% wider than allowed, the size becomes 15 × min(0.99,
    // 1/1.03) ≈ 14.56 pt.
    double size = (points ? design.pointSizeF() : design.pixelSize()) * factor;
    const double allowed = QFontMetricsF(design).horizontalAdvance(kSampleText) * factor;
    // At most four tries; each shrink is at least 1%, so an overshoot by only a hair still
    // converges.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (points)
            font.setPointSizeF(size);
        else
            font.setPixelSize(qMax(1, qRound(size)));
        const double width = QFontMetricsF(font).horizontalAdvance(kSampleText);
        // When the design measures the sample as zero wide, the proportional size is kept.
        if (width <= allowed || allowed <= 0)
            break;
        size *= qMin(0.99, allowed / width);
    }
    if (sizes.size() > 512)
        sizes.clear(); // a window dragged through many sizes
    sizes.insert(key, size);
    return font;
}

} // namespace

namespace designscale {

// A widget under no scaled window has no property on its window, so its factor is 1.
double factor(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isWindow()) {
            const QVariant f = w->property(kFactorProperty);
            return f.isValid() ? f.toDouble() : 1.0;
        }
    }
    return 1.0;
}

QEvent::Type changedEvent()
{
    // Registered once and reused, so every scaler and receiver compares against the same type.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

int heightForWidth(const QWidget *widget, int designWidth)
{
    const double f = factor(widget);
    // Example: at factor 1.5 a design width of 200 asks the widget for its height at 300 px. If it
    // answers 451, the result is ceil(451 / 1.5) = 301 design units.
    return qCeil(widget->heightForWidth(qRound(designWidth * f)) / f);
}

void setDesignContainer(QWidget *widget)
{
    widget->setProperty(kContainerProperty, true);
}

} // namespace designscale

DesignScaler::DesignScaler(QWidget *root, const QSize &designSize, int bottomBand)
    : QObject(root)
    , m_root(root)
    , m_designSize(designSize)
    , m_bottomBand(bottomBand)
{
    // Set first so that any widget asking factor() during adoption sees 1.
    m_root->setProperty(kFactorProperty, 1.0);
    // Remembered so that at factor 1 the root can inherit the application's font again instead of
    // holding a copy.
    m_rootHadFont = m_root->testAttribute(Qt::WA_SetFont);
    m_rootDesignFont = m_root->font();
    m_root->installEventFilter(this);
    for (QWidget *child : childWidgets(m_root))
        adoptTree(child);
    // Works out the factor for the root's current size; until now every record holds its place as
    // built.
    update();
}

DesignScaler::~DesignScaler() = default;

double DesignScaler::factorFor(const QSize &windowSize) const
{
    // An empty design or window cannot give a ratio, so it is shown unscaled.
    if (m_designSize.isEmpty() || windowSize.isEmpty())
        return 1.0;
    // Example: design 800×600 in a 1200×600 window gives min(1.5, 1.0) = 1.0, so the design fits
    // both ways.
    return qMin(windowSize.width() / double(m_designSize.width()), windowSize.height() / double(m_designSize.height()));
}

int DesignScaler::bottomBandHeight() const
{
    return qRound(m_bottomBand * m_factor);
}

QRect DesignScaler::mapFromDesign(const QRect &design) const
{
    // Edges are rounded rather than sizes, so neighbours stay flush: at 1.5, x=10 w=10 maps to
    // 15..30, and a neighbour at x=20 starts at 30 too.
    const int left = m_origin.x() + qRound(design.x() * m_factor);
    const int top = m_origin.y() + qRound(design.y() * m_factor);
    const int right = m_origin.x() + qRound((design.x() + design.width()) * m_factor);
    const int bottom = m_origin.y() + qRound((design.y() + design.height()) * m_factor);
    return QRect(left, top, right - left, bottom - top);
}

void DesignScaler::placeByOwner(QWidget *widget)
{
    // Clearing placed on an existing record makes applyGeometry() skip it from now on.
    m_ownerPlaced.insert(widget);
    if (Record *record = recordOf(widget))
        record->placed = false;
}

bool DesignScaler::isUpToDate(const Record &record) const
{
    return record.appliedFactor == m_factor && record.appliedOrigin == m_origin;
}

DesignScaler::Record *DesignScaler::recordOf(QWidget *widget)
{
    const auto it = m_records.find(widget);
    return it == m_records.end() ? nullptr : &it->second;
}

bool DesignScaler::isPlacedByDesign(const QWidget *widget) const
{
    const QWidget *parent = widget->parentWidget();
    if (!parent || widget->isWindow() || m_ownerPlaced.contains(const_cast<QWidget *>(widget)))
        return false;
    // Only children of the root or of design containers have designed places; other parents place
    // their children themselves.
    if (parent != m_root && !isDesignContainer(parent))
        return false;
    // A layout places what it holds.
    return !(parent->layout() && parent->layout()->indexOf(const_cast<QWidget *>(widget)) >= 0);
}

void DesignScaler::adoptTree(QWidget *widget)
{
    adopt(widget);
    for (QWidget *child : childWidgets(widget))
        adoptTree(child);
}

void DesignScaler::adopt(QWidget *widget)
{
    // Windows and widgets already held are skipped, so adoptTree() can be run again over the same
    // tree.
    if (widget->isWindow() || m_records.count(widget))
        return;
    // Whatever the window's scale, the program placed it in design units.
    Record record;
    record.placed = isPlacedByDesign(widget);
    record.design = widget->geometry();
    record.applied = widget->geometry();
    record.scalesFont = widget->testAttribute(Qt::WA_SetFont);
    record.designFont = widget->font();
    record.appliedFont = widget->font();
    // Toolbars get scaled icons even when a layout places them; other buttons only when placed by
    // design.
    if ((record.placed || qobject_cast<QToolBar *>(widget)) && hasIconSize(widget)) {
        record.designIconSize = widget->property("iconSize").toSize();
        record.appliedIconSize = record.designIconSize;
        record.scalesIcons = record.designIconSize.isValid();
    }
    // The map is node based, so the reference stays valid while later adoptions insert more
    // records.
    Record &stored = m_records.emplace(widget, record).first->second;
    widget->installEventFilter(this);
    // The record leaves with the widget, so no stale pointer is looked up.
    connect(widget, &QObject::destroyed, this, &DesignScaler::forget);
    // A widget not shown yet is scaled when it is shown: until then the program measures it in
    // design units (a label's adjustSize()).
    if (widget->isVisible())
        bringUpToDate(widget, stored);
}

void DesignScaler::bringUpToDate(QWidget *widget, Record &record)
{
    // std::exchange saves m_applying, because apply() can run while another apply is underway, and
    // the outer call's flag must survive.
    if (record.appliedFactor != m_factor || record.appliedOrigin != m_origin) {
        const bool applying = std::exchange(m_applying, true);
        apply(widget, record);
        m_applying = applying;
        record.appliedFactor = m_factor;
        record.appliedOrigin = m_origin;
    }
    if (record.announced != m_factor) {
        // Built or shown in a scaled window: what it measured in design units follows the factor too.
        record.announced = m_factor;
        QEvent changed(designscale::changedEvent());
        QCoreApplication::sendEvent(widget, &changed);
    }
}

void DesignScaler::forget(QObject *object)
{
    // The pointer only serves as a key here; the destroyed widget is not touched.
    m_records.erase(static_cast<QWidget *>(object));
    m_ownerPlaced.remove(static_cast<QWidget *>(object));
}

void DesignScaler::update()
{
    const QSize size = m_root->size();
    const double factor = factorFor(size);
    const int band = qRound(m_bottomBand * factor);
    // The bottom band is left out of the design area. Example: in a 1000×700 window, an 800×600
    // design with a 40 band gives factor 1.1667, band 47 and design 933×653, so the origin is (33,
    // 0).
    const QSize design(qRound(m_designSize.width() * factor), qRound((m_designSize.height() - m_bottomBand) * factor));
    const QPoint origin(qMax(0, (size.width() - design.width()) / 2),
                        qMax(0, (size.height() - band - design.height()) / 2));
    // Unchanged scale: nothing is applied and scaled() is not emitted.
    if (factor == m_factor && origin == m_origin)
        return;
    const bool factorChanged = factor != m_factor;
    m_factor = factor;
    m_origin = origin;
    m_root->setProperty(kFactorProperty, factor);

    if (factorChanged) {
        const bool applying = std::exchange(m_applying, true);
        if (factor == 1.0 && !m_rootHadFont)
            m_root->setFont(QFont()); // inherits the application's font again
        else
            m_root->setFont(scaledFont(m_rootDesignFont, factor));
        m_applying = applying;
    }
    // Picks up children added since the last pass.
    for (QWidget *child : childWidgets(m_root))
        adoptTree(child);
    // What is shown follows now; the rest when it is shown.
    std::vector<QWidget *> widgets;
    widgets.reserve(m_records.size());
    for (const auto &entry : m_records)
        widgets.push_back(entry.first);
    for (QWidget *widget : widgets) {
        Record *record = recordOf(widget);
        if (record && widget->isVisible())
            bringUpToDate(widget, *record);
    }
    emit scaled();
}

void DesignScaler::apply(QWidget *widget, Record &record)
{
    // The font comes before the geometry, so a widget that resizes on a font change is then set to
    // its scaled place.
    applyFont(widget, record);
    applyIconSize(widget, record);
    applyGeometry(widget, record);
}

void DesignScaler::applyFont(QWidget *widget, Record &record)
{
    if (!record.scalesFont)
        return;
    const QFont font = scaledFont(record.designFont, m_factor);
    // Also set when WA_SetFont is missing, so the font counts as one set on the widget and stops
    // inheriting.
    if (widget->font() != font || !widget->testAttribute(Qt::WA_SetFont))
        widget->setFont(font);
    record.appliedFont = widget->font();
}

void DesignScaler::applyIconSize(QWidget *widget, Record &record)
{
    if (!record.scalesIcons)
        return;
    const QSize size(qRound(record.designIconSize.width() * m_factor), qRound(record.designIconSize.height() * m_factor));
    if (widget->property("iconSize").toSize() != size)
        widget->setProperty("iconSize", size);
    record.appliedIconSize = widget->property("iconSize").toSize();
}

QRect DesignScaler::scaledRect(const QWidget *widget, const QRect &design) const
{
    // Only the root's own children are offset by the origin; deeper widgets lie in their parent's
    // already scaled coordinates.
    if (widget->parentWidget() == m_root)
        return mapFromDesign(design);
    const int left = qRound(design.x() * m_factor);
    const int top = qRound(design.y() * m_factor);
    return QRect(left, top, qRound((design.x() + design.width()) * m_factor) - left,
                 qRound((design.y() + design.height()) * m_factor) - top);
}

void DesignScaler::applyGeometry(QWidget *widget, Record &record)
{
    if (!record.placed)
        return;
    // A hidden widget moved by the program sends no Move event, so its new place is taken here
    // before being overwritten.
    takeProgramPlace(widget, record); // a hidden widget tells of its move only when shown
    const QRect target = scaledRect(widget, record.design);
    if (widget->geometry() != target)
        widget->setGeometry(target);
    record.applied = widget->geometry();
}

bool DesignScaler::takeProgramPlace(QWidget *widget, Record &record)
{
    // A place the program gave is a designed place.
    const QRect now = widget->geometry();
    if (now == record.applied)
        return false;
    // Only what changed is taken: a move keeps the designed size, and a resize keeps the designed
    // position.
    if (now.topLeft() != record.applied.topLeft())
        record.design.moveTopLeft(now.topLeft());
    if (now.size() != record.applied.size())
        record.design.setSize(now.size());
    record.applied = now;
    return true;
}

void DesignScaler::noticeMove(QWidget *widget, Record &record)
{
    // A widget not yet at the current scale is left for its Show event, which scales the new
    // design place.
    if (!record.placed || !takeProgramPlace(widget, record) || !isUpToDate(record))
        return;
    m_applying = true;
    applyGeometry(widget, record);
    m_applying = false;
}

void DesignScaler::noticeFont(QWidget *widget, Record &record)
{
    // A font reset to inherit stops scaling, and the parent's scaled font then flows down.
    if (!widget->testAttribute(Qt::WA_SetFont)) {
        record.scalesFont = false; // inherits again
        return;
    }
    // A FontChange that only reports the font this scaler applied is not a new design.
    if (record.scalesFont && widget->font() == record.appliedFont)
        return;
    // A font the program set is a designed font.
    record.scalesFont = true;
    record.designFont = widget->font();
    record.appliedFont = widget->font();
    if (!isUpToDate(record))
        return; // scaled when shown
    m_applying = true;
    applyFont(widget, record);
    m_applying = false;
}

void DesignScaler::noticeIconSize(QWidget *widget, Record &record)
{
    // An icon size change is seen through LayoutRequest, and compared with the last size applied
    // to tell the program's change from the scaler's own.
    if (!record.scalesIcons)
        return;
    const QSize now = widget->property("iconSize").toSize();
    if (now == record.appliedIconSize)
        return;
    record.designIconSize = now;
    record.appliedIconSize = now;
    if (!isUpToDate(record))
        return;
    m_applying = true;
    applyIconSize(widget, record);
    m_applying = false;
}

bool DesignScaler::eventFilter(QObject *watched, QEvent *event)
{
    // The root's own events: a resize rescales everything, and a newly polished child is adopted.
    if (watched == m_root) {
        if (event->type() == QEvent::Resize)
            update();
        else if (event->type() == QEvent::ChildPolished) {
            auto *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                adoptTree(static_cast<QWidget *>(child));
        }
        return false;
    }
    // Changes made while applying the scale are the scaler's own and are not read back as design
    // values.
    if (m_applying || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::ChildPolished) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            adoptTree(static_cast<QWidget *>(child));
        return false;
    }
    // Every event of every adopted widget passes here: only these few are looked up.
    const QEvent::Type type = event->type();
    // Every event of every adopted widget passes here, so anything else returns before the record
    // lookup.
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::FontChange
        && type != QEvent::LayoutRequest)
        return false;
    Record *record = recordOf(widget);
    if (!record)
        return false;
    switch (type) {
    case QEvent::Show:
        bringUpToDate(widget, *record);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        noticeMove(widget, *record);
        break;
    case QEvent::FontChange:
        noticeFont(widget, *record);
        break;
    case QEvent::LayoutRequest:
        noticeIconSize(widget, *record);
        break;
    default:
        break;
    }
    return false;
}
