#include "settings/network_dialogs/mask_list_edits.h"

#include "app/util/ddx_error.h"
#include "core/mask_match.h"

#include <algorithm>

namespace {

constexpr int kMasksPerLine = 3;

bool Overlap(const QString& a, const QString& b)
{
    return MatchMask(b, a) || MatchMask(a, b);
}

} // namespace

QChar MaskListLetter(int list)
{
    static constexpr char16_t kLetters[] = u"beIR";
    return list >= 0 && list < 4 ? QChar(kLetters[list]) : QChar(u'b');
}

void CMaskListEdits::OnMaskAdded(const QString& mask)
{
    m_added.erase(mask);
    m_removed.erase(mask);
    if (!m_rows.contains(mask))
        m_rows.append(mask);
}

void CMaskListEdits::OnMaskRemoved(const QString& mask)
{
    m_added.erase(mask);
    m_removed.erase(mask);
    m_rows.removeAll(mask);
}

CMaskListEdits::CRefusal CMaskListEdits::Check(const QString& mask, const std::vector<int>& skipped) const
{
    if (!mask.contains(u'!') || !mask.contains(u'@'))
        return {kDdxBadMask, QString()};
    for (int row = 0; row < m_rows.size(); ++row) {
        if (std::find(skipped.begin(), skipped.end(), row) != skipped.end())
            continue;
        if (Overlap(mask, m_rows[row]))
            return {kDdxDuplicateMask, m_rows[row]};
    }
    return {};
}

void CMaskListEdits::Insert(int row, const QString& mask)
{
    m_rows.insert(std::clamp(row, 0, static_cast<int>(m_rows.size())), mask);
    if (m_removed.erase(mask) == 0)
        m_added.insert(mask);
}

CMaskListEdits::CRefusal CMaskListEdits::Add(const QString& mask)
{
    const CRefusal refusal = Check(mask, {});
    if (refusal.stringId == 0)
        Insert(static_cast<int>(m_rows.size()), mask);
    return refusal;
}

CMaskListEdits::CRefusal CMaskListEdits::Overwrite(const QString& mask, std::vector<int> selectedRows, int& row)
{
    const CRefusal refusal = Check(mask, selectedRows);
    if (refusal.stringId != 0 || selectedRows.empty())
        return refusal;
    std::sort(selectedRows.begin(), selectedRows.end());
    row = selectedRows.front();
    Delete(selectedRows);
    Insert(row, mask);
    return refusal;
}

void CMaskListEdits::Delete(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= m_rows.size())
            continue;
        const QString mask = m_rows.takeAt(row);
        if (m_added.erase(mask) == 0)
            m_removed.insert(mask);
    }
}

QStringList CMaskListEdits::ModeLines(const QString& channel, QChar letter) const
{
    QStringList lines;
    QString letters;
    QString arguments;
    int inLine = 0;
    auto flush = [&] {
        if (inLine > 0)
            lines.append(QStringLiteral("MODE %1 %2%3").arg(channel, letters, arguments));
        letters.clear();
        arguments.clear();
        inLine = 0;
    };
    for (const auto& [set, sign] : {std::pair{&m_removed, u'-'}, std::pair{&m_added, u'+'}}) {
        bool setStarted = false;
        for (const QString& mask : *set) {
            if (!setStarted || inLine == 0)
                letters += QChar(sign);
            setStarted = true;
            letters += letter;
            arguments += u' ' + mask;
            if (++inLine == kMasksPerLine)
                flush();
        }
    }
    flush();
    return lines;
}
