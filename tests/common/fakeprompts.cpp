/*
 * Dialog replacements for tests. Constructing one installs it through Prompts::setInstance, and
 * destroying it sets the instance to null. Every call appends a Shown entry and takes its answer
 * from a queue filled by the setNext methods. When that queue is empty, a fixed answer meaning
 * cancel or no is returned.
 */
#include "fakeprompts.h"

FakePrompts::FakePrompts()
{
    Prompts::setInstance(this);
}

FakePrompts::~FakePrompts()
{
    // This sets null, not whatever instance was installed before.
    Prompts::setInstance(nullptr);
}

Prompts::Answer FakePrompts::message(QWidget *, const QString &text, const QString &title, Icon icon,
                                     Buttons buttons)
{
    shown << Shown{Shown::Message, text, title, icon, buttons, {}};
    // A queued answer is returned whatever buttons were asked for.
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    // The defaults are Cancel for save/discard/cancel, No for yes/no, and Ok for anything else.
    if (buttons == Buttons::SaveDiscardCancel)
        return Answer::Cancel;
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

QString FakePrompts::openFileName(QWidget *, const QString &title, const QString &filter, const QString &folder)
{
    // A file dialog has no message, so its title fills both text and title.
    shown << Shown{Shown::OpenFile, title, title, Icon::None, Buttons::Ok, filter, folder};
    if (m_fileNames.isEmpty())
        return {};
    // setNextFileName queues a name and a type in pairs, so the type is dequeued here too to keep
    // the two queues in step.
    m_types.dequeue();
    return m_fileNames.dequeue();
}

QString FakePrompts::saveFileName(QWidget *, const QString &title, const QString &filter, const QString &suggested,
                                  QString *chosenType)
{
    shown << Shown{Shown::SaveFile, title, title, Icon::None, Buttons::Ok, filter, suggested};
    if (m_fileNames.isEmpty())
        return {};
    const QString type = m_types.dequeue();
    // An empty queued type means the first type named in the filter.
    if (chosenType)
        *chosenType = type.isEmpty() ? fileTypeNames(filter).value(0) : type;
    return m_fileNames.dequeue();
}

std::optional<QColor> FakePrompts::color(QWidget *, const QColor &)
{
    shown << Shown{Shown::Color, {}, {}, Icon::None, Buttons::Ok, {}};
    // An empty queue, or a queued nullopt, reads as a cancelled colour dialog.
    return m_colors.isEmpty() ? std::nullopt : m_colors.dequeue();
}

int FakePrompts::choose(QWidget *, const QString &text, const QString &title, Icon icon,
                        const QStringList &buttons)
{
    shown << Shown{Shown::Choice, text, title, icon, Buttons::Ok, {}, {}, buttons};
    const QString wanted = m_choices.isEmpty() ? QString() : m_choices.dequeue();
    // A choice that is not queued, or a text matching no button, picks the last button; with no
    // buttons at all that is -1.
    const int index = int(buttons.indexOf(wanted));
    return index >= 0 ? index : int(buttons.size()) - 1;
}

QStringList FakePrompts::chooseOrder(QWidget *, const QString &text, const QString &title, const QStringList &items)
{
    shown << Shown{Shown::Order, text, title, Icon::None, Buttons::OkCancel, {}, {}, items};
    // An empty list means the order dialog was cancelled.
    return m_orders.isEmpty() ? QStringList() : m_orders.dequeue();
}

QList<FakePrompts::Shown> FakePrompts::questions() const
{
    QList<Shown> q;
    // Kept in the order the questions were shown.
    for (const Shown &s : shown)
        if (s.kind == Shown::Choice)
            q << s;
    return q;
}

QList<FakePrompts::Shown> FakePrompts::messages() const
{
    QList<Shown> m;
    for (const Shown &s : shown)
        if (s.kind == Shown::Message)
            m << s;
    return m;
}
