#pragma once

#include "ui/page.h"
#include "ui/picture.h"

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

    // Reads the Home photo from the Images folder (on every visit). Without it the welcome text
    // turns dark, to be read on the plain page area, and backgroundNote() names the missing file.
    Picture readBackground();
    QString backgroundNote() const { return m_backgroundNote; }

private:
    // White over a photo; the palette's own text colour over the plain page area.
    void setTextOverPhoto(bool overPhoto);

    QLabel *m_welcome;
    QString m_backgroundNote;
};
