// The knockout bracket drawn to fit the view; a click on a match box asks for that match. By
// keyboard: the arrow keys go from box to box (round by round, top to bottom), Enter or Space asks
// for the match in the focus, and a screen reader hears what is in it.
#pragma once

#include "export/bracketpicture.h"

#include <QWidget>
#include <memory>

class BracketView : public QWidget {
    Q_OBJECT
public:
    explicit BracketView(QWidget *parent = nullptr);

    void setBracket(const tournament::Bracket &bracket);
    const tournament::Bracket &bracket() const { return m_bracket; }
    // Where a match's box is drawn, in the view's coordinates; null when it is not drawn.
    QRect boxOf(int match) const;
    int matchAt(const QPoint &point) const;
    // The known team whose name is drawn at the point; empty when none.
    QString teamAt(const QPoint &point) const;
    // The match whose box has the keyboard's focus.
    int focusedMatch() const { return m_focused; }

signals:
    void matchClicked(int match);
    // A right click (or the menu key) on a match box.
    void matchMenuRequested(int match, const QPoint &globalPos);
    void teamClicked(const QString &team);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString toolTipOf(int match) const;
    // The matches in reading order: round by round, top to bottom.
    QList<int> boxOrder() const;
    void focusMatch(int match);

    tournament::Bracket m_bracket;
    std::unique_ptr<exporting::BracketPicture> m_picture;
    int m_focused = 0;
};
