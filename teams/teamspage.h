#pragma once

#include "app/page.h"

#include <array>

class QGroupBox;

// Teams: the eight groups, two rows of four frames.
class TeamsPage : public Page {
    Q_OBJECT
public:
    explicit TeamsPage(const PageContext &context, QObject *parent = nullptr);

private:
    std::array<QGroupBox *, 8> m_frames{}; // Frame1 .. Frame8
};
