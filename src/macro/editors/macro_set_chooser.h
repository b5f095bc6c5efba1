#pragma once

#include "platform/item_id.h"

#include <QString>

#include <vector>

class CMacroSets;
class CServerTree;

// The macro chooser without its widget: a row per macro set, a column per server item with a mark where
// the server uses the set, and the files of the sets in the macro folder. The marks reach the servers'
// records only when applied. UI thread only.
class CMacroSetChooser
{
public:
    struct Column
    {
        ItemId server;
        QString name;
    };
    struct Row
    {
        QString name;
        std::vector<bool> marks; // one per column
    };

    // Everything given must outlive the chooser.
    CMacroSetChooser(CMacroSets& sets, CServerTree& tree, QString macroFolder);

    // A column per server item in tree order, a row per set in name order, marked as the servers use them.
    void Load();

    const std::vector<Column>& Columns() const { return m_columns; }
    const std::vector<Row>& Rows() const { return m_rows; }
    int Selected() const { return m_selected; }
    void Select(int row) { m_selected = row >= 0 && row < int(m_rows.size()) ? row : -1; }
    bool HasSelection() const { return m_selected >= 0; }

    bool IsMarked(int row, int column) const;
    // Sets or clears the mark; false for a cell that is not there.
    bool ToggleMark(int row, int column);

    // The rule file of a set.
    QString FileOf(const QString& setName) const;
    // The first "マクロ%02d" that no row has (without regard to case) and no file holds.
    QString FreeName() const;
    // A name that keeps the set's file inside the macro folder: not empty, no "/", "\" or "..".
    static bool IsAcceptableName(const QString& name);

    // An empty file for the first free name, a row at the end (selected) and an empty set; the row's
    // position, or -1 when the file cannot be made.
    int New();
    // The selected set's file copied to the first free name (never over a file), its row at the selected
    // position (selected) and a copy of its rules; the row's position, or -1.
    int CopySelected();
    // The row's set takes the name: refused (and nothing changed) for an unacceptable name, a name that a
    // row has already (without regard to case, the row itself included) or a file that cannot be moved.
    bool Rename(int row, const QString& name);
    // Deletes the selected set's file; when that succeeded, its row and its set go.
    bool DeleteSelected();
    // Each server's macro sets become the rows marked in its column (a server gone since is skipped).
    void Apply();

private:
    bool HasRowNamed(const QString& name) const;

    CMacroSets& m_sets;
    CServerTree& m_tree;
    QString m_folder;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    int m_selected = -1;
};
