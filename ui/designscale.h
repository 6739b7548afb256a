// Windows laid out in design units grow and shrink as a whole. Pages and windows place their
// controls at designed positions (twips, shown 1:1 at the default size) and set designed fonts; a
// DesignScaler on the window maps every place, font and icon size to the window's size by one
// factor, keeping the aspect and centring the design in the window. At the default size nothing
// is touched: the window is exactly the designed one.
//
// What a page or window does to take part: nothing beyond placing its controls in design units.
// Controls placed later (a page built on first show, a picture that sets its box's size) are
// taken in when they are first shown or moved; the place or font a program sets is always read
// as a designed one. Fonts come from formfont (design sizes), not from a copy of font(), which
// holds the scaled size.
#pragma once

#include <QEvent>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QSize>

#include <unordered_map>

class QWidget;

namespace designscale {

// The factor `widget` is shown at: 1 at the designed size, and for widgets of windows that do not
// scale.
double factor(const QWidget *widget);
// Sent to a widget of a scaled window once it is shown at a new factor, after its place and font:
// what it sized in design units itself (column widths, panel widths, pictures) follows.
QEvent::Type changedEvent();
// The height a widget needs at a designed width, in design units (as QWidget::heightForWidth).
int heightForWidth(const QWidget *widget, int designWidth);
// Marks a plain widget subclass whose children are placed in design units, like a frame's.
void setDesignContainer(QWidget *widget);

} // namespace designscale

class DesignScaler : public QObject {
    Q_OBJECT
public:
    // root: the window; designSize: its client area at factor 1. bottomBand: the height, in design
    // pixels, of a band at the bottom that the owner places itself over the whole width (a status
    // bar); the rest of the design is centred above it.
    DesignScaler(QWidget *root, const QSize &designSize, int bottomBand = 0);
    ~DesignScaler() override;

    double factor() const { return m_factor; }
    // Where the design's top-left corner lies in the window.
    QPoint origin() const { return m_origin; }
    QSize designSize() const { return m_designSize; }
    // The height of the bottom band at the current factor.
    int bottomBandHeight() const;
    // A design rectangle of the window's own children, in window coordinates.
    QRect mapFromDesign(const QRect &design) const;
    // A widget the owner places itself: its font and children still scale.
    void placeByOwner(QWidget *widget);

    // The factor for a window of this size: the largest at which the design fits.
    double factorFor(const QSize &windowSize) const;

signals:
    // After every change of the factor or the origin, when every control has its new place.
    void scaled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Record {
        bool placed = false;    // its place is scaled from a design place
        QRect design;           // design place, in its parent's design coordinates
        QRect applied;          // the place last given
        bool scalesFont = false; // the program set its font: scaled from the design font
        QFont designFont;
        QFont appliedFont;
        bool scalesIcons = false;
        QSize designIconSize;
        QSize appliedIconSize;
        // The scale it is shown at: a hidden widget is brought up to date when it is shown.
        double appliedFactor = 1;
        QPoint appliedOrigin;
        double announced = 1; // the factor it was last told of
    };

    void update();
    void adopt(QWidget *widget);
    void adoptTree(QWidget *widget);
    void forget(QObject *object);
    bool isPlacedByDesign(const QWidget *widget) const;
    void apply(QWidget *widget, Record &record);
    // Applies the current scale if the widget is not shown at it yet, and tells it.
    void bringUpToDate(QWidget *widget, Record &record);
    Record *recordOf(QWidget *widget);
    bool isUpToDate(const Record &record) const;
    void applyFont(QWidget *widget, Record &record);
    void applyGeometry(QWidget *widget, Record &record);
    void applyIconSize(QWidget *widget, Record &record);
    QRect scaledRect(const QWidget *widget, const QRect &design) const;
    bool takeProgramPlace(QWidget *widget, Record &record);
    void noticeMove(QWidget *widget, Record &record);
    void noticeFont(QWidget *widget, Record &record);
    void noticeIconSize(QWidget *widget, Record &record);

    QWidget *m_root;
    QSize m_designSize;
    int m_bottomBand;
    double m_factor = 1;
    QPoint m_origin;
    bool m_applying = false;
    QFont m_rootDesignFont;
    bool m_rootHadFont = false;
    std::unordered_map<QWidget *, Record> m_records; // references stay valid as widgets are added
    QSet<QWidget *> m_ownerPlaced;
};
