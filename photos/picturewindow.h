// Form3: one picture to look at and scribble on, with Open, Save As.. and Background.
// The gallery opens it with a photo and a caption; afterwards it works on its own.
#pragma once

#include <QColor>
#include <QWidget>

class DrawingArea;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class StatusBar;

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    explicit PictureWindow(QWidget *parent = nullptr);

    // Reads a picture file into the drawing area, replacing picture and drawing. A file that
    // cannot be read leaves the area empty with a note, and a message says which file it was.
    bool showPicture(const QString &path);
    // The file of the picture shown, empty when none is.
    QString picturePath() const { return m_picturePath; }
    QColor penColor() const { return m_penColor; }
    DrawingArea *drawingArea() const { return m_picture1; }
    QMenu *pictureMenu() const { return m_edit; }

    void Command1_Click(); // Open
    void Command2_Click(); // Save As..
    void Command3_Click(); // Background
    void Command4_Click(); // Pick Color
    void Command5_Click(); // Clear
    void Combo1_LostFocus();
    void Picture1_MouseDown(Qt::MouseButton button, const QPointF &pos);
    void Picture1_MouseMove(Qt::MouseButtons buttons, const QPointF &pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createButtons();
    void createDrawingArea();
    void createPenControls();
    void createStatusBar();
    void createMenu();
    void createShortcuts();
    void orderTabs();
    void Form_Load();
    void reportError(const QString &message);

    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command4 = nullptr;
    QPushButton *m_command5 = nullptr;
    DrawingArea *m_picture1 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QLabel *m_label1 = nullptr;
    StatusBar *m_statusBar1 = nullptr;
    QMenu *m_edit = nullptr;

    QString m_picturePath;
    // The colour dialog's colour: black until the user picks one.
    QColor m_penColor = Qt::black;
};

// The coordinates panel's text: "X: 120    Y: 45"; fractions only where the value has one.
QString coordinatesText(const QPointF &pos);
