#include "macro/rules/macro_sets.h"

#include <QDir>
#include <QFileInfo>

void CMacroSets::LoadMacroFiles(const QString& macroFolder)
{
    m_sets.clear();
    const QFileInfoList files =
        QDir(macroFolder).entryInfoList({QStringLiteral("*.cmf")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        CMacroRuleList rules;
        if (ReadMacroFile(file.filePath(), rules))
            SetRules(MacroSetNameOfFile(file.fileName()), std::move(rules));
    }
}

bool CMacroSets::WriteMacroFile(const QString& path, const CMacroRuleList& rules)
{
    SetRules(MacroSetNameOfFile(path), rules);
    return SaveMacroFile(path, rules);
}

void CMacroSets::SetRules(const QString& setName, CMacroRuleList rules)
{
    m_sets[setName] = std::make_shared<const CMacroRuleList>(std::move(rules));
}

CMacroSets::Rules CMacroSets::Find(const QString& setName) const
{
    const auto found = m_sets.find(setName);
    return found == m_sets.end() ? nullptr : found->second;
}
