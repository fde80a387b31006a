#pragma once
// While a window fills its controls from the image, the controls stay silent: the
// values they are given are the image's own, and a handler that ran on them would
// write them back as if the user had chosen them. One of these blocks the signals of
// the controls it is given for as long as it lives.
#include <QObject>
#include <QSignalBlocker>
#include <initializer_list>
#include <vector>

class FillingControls
{
public:
    FillingControls(std::initializer_list<QObject *> controls) { block(controls); }
    template<typename List>
    explicit FillingControls(const List &controls) { block(controls); }

    FillingControls(const FillingControls &) = delete;
    FillingControls &operator=(const FillingControls &) = delete;

private:
    template<typename List>
    void block(const List &controls)
    {
        m_blockers.reserve(controls.size());
        for (QObject *control : controls)
            m_blockers.emplace_back(control);
    }

    std::vector<QSignalBlocker> m_blockers;
};
