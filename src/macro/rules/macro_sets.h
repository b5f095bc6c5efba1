#pragma once

#include "macro/rules/macro_file.h"

#include <QString>

#include <map>
#include <memory>

// The macro sets in memory: set name (a rule file's name without ".cmf") to its rules in file order,
// names ordered by their UTF-16 units (case-sensitive). The program owns one; the event trigger, the
// macro editor and the server sheet's macro page read it. UI thread only.
class CMacroSets
{
public:
    // A set's rules, shared: a reader keeps the list it took while the set is replaced.
    using Rules = std::shared_ptr<const CMacroRuleList>;
    using Map = std::map<QString, Rules>;

    // Empties the map and loads every "*.cmf" file of the folder; a file that cannot be read is skipped.
    void LoadMacroFiles(const QString& macroFolder);
    // Sets the rules of the file's set and writes the file; false when it cannot be written (the map
    // keeps the new rules then).
    bool WriteMacroFile(const QString& path, const CMacroRuleList& rules);

    void SetRules(const QString& setName, CMacroRuleList rules);
    // Drops the set; false when there is none of that name.
    bool Remove(const QString& setName) { return m_sets.erase(setName) != 0; }
    void Clear() { m_sets.clear(); }

    // The set's rules, or null.
    Rules Find(const QString& setName) const;
    // Every set in name order.
    const Map& Sets() const { return m_sets; }

private:
    Map m_sets;
};
