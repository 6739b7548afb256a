#pragma once

#include "ui/page.h"

class QLabel;

// Home: the welcome text over the background photo.
class HomePage : public Page {
    Q_OBJECT
public:
    explicit HomePage(const PageContext &context, QObject *parent = nullptr);

    void showWelcome(bool startup);
    void beforeShow() override { showWelcome(false); }

    QLabel *label() const { return m_label1; }

private:
    QLabel *m_label1;
};
