// The picture window: one picture to look at and scribble on, with Open, Save As.. and Background.
// The gallery opens it with a photo and a caption; afterwards it works on its own.
#pragma once

#include <QColor>
#include <QWidget>

class DrawingArea;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class StatusBar;

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    enum class Shown { Picture, Unreadable, Kept };

    explicit PictureWindow(QWidget *parent = nullptr);

    // Reads a picture file into the drawing area, replacing picture and drawing, and sizes the
    // window to it. A drawing not yet saved is first offered for saving; kept when the user
    // cancels. A file that cannot be read leaves the area empty with a note, and a message says
    // which file it was.
    Shown showPicture(const QString &path);
    // The file of the picture shown, empty when none is.
    QString picturePath() const { return m_picturePath; }
    QColor penColor() const { return m_penColor; }
    DrawingArea *drawingArea() const { return m_drawingArea; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QMenu *pictureMenu() const { return m_pictureMenu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createButtons();
    void createDrawingArea();
    void createPenControls();
    void createStatusBar();
    void createUndoActions();
    void createMenu();
    void createShortcuts();
    void orderTabs();
    void fillPenWidthBox();
    void reportError(const QString &message);
    // Sizes the window to show the whole picture, as far as the screen allows.
    void fitToPicture();
    // Asks before a drawing not yet saved goes: true when it may go (saved or discarded).
    bool mayDiscardDrawing();

    void openPicture();
    bool savePictureAs();
    void setAsBackground();
    void pickColor();
    void clearDrawing();
    void updateUndoActions();
    // The pen width box's choice takes effect when the focus leaves the box.
    void applyPenWidth();
    void penDown(Qt::MouseButton button, const QPointF &pos);
    void penMove(Qt::MouseButtons buttons, const QPointF &pos);

    QPushButton *m_openButton = nullptr;
    QPushButton *m_saveAsButton = nullptr;
    QPushButton *m_backgroundButton = nullptr;
    QPushButton *m_pickColorButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    DrawingArea *m_drawingArea = nullptr;
    QComboBox *m_penWidthBox = nullptr;
    QLabel *m_penWidthLabel = nullptr;
    StatusBar *m_statusBar = nullptr;
    QMenu *m_pictureMenu = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;

    QString m_picturePath;
    // The colour dialog's colour: black until the user picks one.
    QColor m_penColor = Qt::black;
};

// The coordinates panel's text: "X: 120    Y: 45"; fractions only where the value has one.
QString coordinatesText(const QPointF &pos);
