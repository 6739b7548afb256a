#pragma once

#include "ui/page.h"

class QLabel;

// Home: the welcome text over the background photo.
class HomePage : public Page {
    Q_OBJECT
public:
    // Starts with the welcome text's start-up form, shown: Home is the first page.
    explicit HomePage(const PageContext &context, QObject *parent = nullptr);

    // "This program was made ..." at start-up, "... is made ..." on every visit to the tab.
    void showWelcome(bool startup);
    void beforeShow() override { showWelcome(false); }

    QLabel *welcomeLabel() const { return m_welcome; }

private:
    QLabel *m_welcome;
};
