#include "macro/editors/macro_set_chooser.h"

#include "core/server_tree/server_tree.h"
#include "macro/editors/editor_strings.h"
#include "macro/rules/macro_sets.h"
#include "platform/wide_format.h"
#include "res/string_table.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kMostNewNames = 10000;

} // namespace

CMacroSetChooser::CMacroSetChooser(CMacroSets& sets, CServerTree& tree, QString macroFolder)
    : m_sets(sets), m_tree(tree), m_folder(std::move(macroFolder))
{}

void CMacroSetChooser::Load()
{
    m_columns.clear();
    m_rows.clear();
    m_selected = -1;
    std::vector<const CServerItem*> servers;
    for (ItemId server : m_tree.GetRootItems()) {
        const CServerItem* record = m_tree.Records().FindServerItem(server);
        if (record == nullptr)
            continue;
        m_columns.push_back({server, record->name});
        servers.push_back(record);
    }
    for (const auto& [name, rules] : m_sets.Sets()) {
        Row row{name, {}};
        for (const CServerItem* server : servers)
            row.marks.push_back(server->macroSets.count(name) != 0);
        m_rows.push_back(std::move(row));
    }
}

bool CMacroSetChooser::IsMarked(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_columns.size()))
        return false;
    return m_rows[size_t(row)].marks[size_t(column)];
}

bool CMacroSetChooser::ToggleMark(int row, int column)
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= int(m_columns.size()))
        return false;
    std::vector<bool>& marks = m_rows[size_t(row)].marks;
    marks[size_t(column)] = !marks[size_t(column)];
    return true;
}

QString CMacroSetChooser::FileOf(const QString& setName) const
{
    return QDir(m_folder).filePath(setName + QStringLiteral(".cmf"));
}

bool CMacroSetChooser::HasRowNamed(const QString& name) const
{
    for (const Row& row : m_rows)
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString CMacroSetChooser::FreeName() const
{
    const QString pattern = LoadResourceString(kStringNewMacroName);
    for (int n = 1; n < kMostNewNames; ++n) {
        const QString name = FormatString(pattern, n);
        if (!HasRowNamed(name) && !QFile::exists(FileOf(name)))
            return name;
    }
    return QString();
}

bool CMacroSetChooser::IsAcceptableName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."));
}

int CMacroSetChooser::New()
{
    const QString name = FreeName();
    if (name.isEmpty())
        return -1;
    QDir().mkpath(m_folder);
    QFile file(FileOf(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return -1;
    file.close();
    m_rows.push_back({name, std::vector<bool>(m_columns.size(), false)});
    m_sets.SetRules(name, {});
    m_selected = int(m_rows.size()) - 1;
    return m_selected;
}

int CMacroSetChooser::CopySelected()
{
    if (!HasSelection())
        return -1;
    const QString source = m_rows[size_t(m_selected)].name;
    const QString name = FreeName();
    if (name.isEmpty() || !QFile::copy(FileOf(source), FileOf(name)))
        return -1;
    m_rows.insert(m_rows.begin() + m_selected, Row{name, std::vector<bool>(m_columns.size(), false)});
    const CMacroSets::Rules rules = m_sets.Find(source);
    m_sets.SetRules(name, rules ? *rules : CMacroRuleList());
    return m_selected;
}

bool CMacroSetChooser::Rename(int row, const QString& name)
{
    if (row < 0 || row >= int(m_rows.size()) || !IsAcceptableName(name) || HasRowNamed(name))
        return false;
    Row& renamed = m_rows[size_t(row)];
    if (!QFile::rename(FileOf(renamed.name), FileOf(name)))
        return false;
    const CMacroSets::Rules rules = m_sets.Find(renamed.name);
    m_sets.Remove(renamed.name);
    m_sets.SetRules(name, rules ? *rules : CMacroRuleList());
    renamed.name = name;
    return true;
}

bool CMacroSetChooser::DeleteSelected()
{
    if (!HasSelection())
        return false;
    const QString name = m_rows[size_t(m_selected)].name;
    if (!QFile::remove(FileOf(name)))
        return false;
    m_rows.erase(m_rows.begin() + m_selected);
    m_sets.Remove(name);
    m_selected = -1;
    return true;
}

void CMacroSetChooser::Apply()
{
    for (size_t column = 0; column < m_columns.size(); ++column) {
        CServerItem* server = m_tree.Records().FindServerItem(m_columns[column].server);
        if (server == nullptr)
            continue;
        server->macroSets.clear();
        for (const Row& row : m_rows)
            if (row.marks[column])
                server->macroSets.insert(row.name);
    }
}
