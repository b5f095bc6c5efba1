#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Scratch output of a conversion whose length has a known upper bound. Lines are short, so they are
// written on the stack and copied once into a string of the exact size; longer texts use the heap.
template <typename Unit, qsizetype StackUnits = 2048> class CCodeOutputBuffer
{
public:
    explicit CCodeOutputBuffer(qsizetype maxUnits)
    {
        if (maxUnits > StackUnits) {
            m_heap = std::make_unique_for_overwrite<Unit[]>(static_cast<size_t>(maxUnits));
            m_data = m_heap.get();
        }
    }

    CCodeOutputBuffer(const CCodeOutputBuffer&) = delete;
    CCodeOutputBuffer& operator=(const CCodeOutputBuffer&) = delete;

    Unit* Data() { return m_data; }

    // A non-null result, empty when nothing was written.
    QString ToString(const Unit* end) const requires(sizeof(Unit) == 2)
    {
        return QString(reinterpret_cast<const QChar*>(m_data), end - m_data);
    }

    QByteArray ToBytes(const Unit* end) const requires(sizeof(Unit) == 1)
    {
        return QByteArray(reinterpret_cast<const char*>(m_data), end - m_data);
    }

private:
    Unit m_stack[StackUnits];
    std::unique_ptr<Unit[]> m_heap;
    Unit* m_data = m_stack;
};
