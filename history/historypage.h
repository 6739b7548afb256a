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

    void fillYearList();

private:
    void List1_Click();

    QListWidget *m_list1;
    std::array<QLabel *, 7> m_values{};   // Label9 .. Label15
};
