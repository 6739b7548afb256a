// The knockout bracket drawn to fit the view; a click on a match box asks for that match.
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

private:
    QString toolTipOf(int match) const;

    tournament::Bracket m_bracket;
    std::unique_ptr<exporting::BracketPicture> m_picture;
};
