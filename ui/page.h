// One page of the main window: a fixed group of controls that one tab shows. Most controls lie in
// the page area (Picture1); a few frames sit on the window itself over it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>

class PictureBox;
class StatusBar;

// The page area (Picture1) on the main window, in twips. Most page controls lie inside it; a few
// frames sit on the window over it and add its origin to their place.
namespace pagearea {
inline constexpr int left = 600;
inline constexpr int top = 720;
inline constexpr int width = 10695;
inline constexpr int height = 7095;
} // namespace pagearea

struct PageContext {
    QWidget *window = nullptr;     // the main window's client area
    PictureBox *pageArea = nullptr; // Picture1
    StatusBar *statusBar = nullptr; // StatusBar1
};

class Page : public QObject {
    Q_OBJECT
public:
    explicit Page(const PageContext &context, QObject *parent = nullptr)
        : QObject(parent)
        , m_context(context)
    {
    }

    // The controls this page's tab shows; controls nested in them follow them.
    QList<QWidget *> group() const
    {
        QList<QWidget *> widgets;
        for (const auto &w : m_group)
            if (w)
                widgets << w;
        return widgets;
    }
    void setGroupVisible(bool visible)
    {
        for (QWidget *w : group())
            w->setVisible(visible);
    }

    // Run by the tab switch for this page: before the page area's picture is set,
    // and after the page's group has been made visible.
    virtual void beforeShow() {}
    virtual void afterShow() {}

    // Where the focus goes when the page is shown: by default its first control that takes the
    // focus by Tab, in the window's tab order; none for a page without one.
    virtual QWidget *initialFocus() const
    {
        const QList<QWidget *> widgets = group();
        if (widgets.isEmpty())
            return nullptr;
        QWidget *start = widgets.first()->window();
        QWidget *w = start;
        do {
            const bool ours = std::any_of(widgets.cbegin(), widgets.cend(),
                                          [w](const QWidget *g) { return g == w || g->isAncestorOf(w); });
            if (ours && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy())
                return w;
            w = w->nextInFocusChain();
        } while (w && w != start);
        return nullptr;
    }

protected:
    const PageContext &context() const { return m_context; }
    // Registers a top-level control of the page; it starts hidden.
    template<typename W>
    W *addToGroup(W *widget)
    {
        widget->setVisible(false);
        m_group << widget;
        return widget;
    }

private:
    PageContext m_context;
    QList<QPointer<QWidget>> m_group;
};
