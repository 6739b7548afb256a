#pragma once

#include "ui/page.h"

#include <array>

class QLabel;
class QListWidget;

// History: the record of the earlier tournaments, chosen by year.
class HistoryPage : public Page {
    Q_OBJECT
public:
    explicit HistoryPage(const PageContext &context, QObject *parent = nullptr);

private:
    void showChosenYear();

    QListWidget *m_yearList;
    // Place, winner, runner-up, final, third, fourth, top scorer of the chosen year.
    std::array<QLabel *, 7> m_values{};
};
