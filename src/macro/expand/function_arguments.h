#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The pieces of a function's argument, split at commas with empty pieces kept; a missing piece is empty.
class CFunctionArguments
{
public:
    explicit CFunctionArguments(const QString& argument) : m_pieces(argument.split(u',')) {}
    QString At(qsizetype index) const { return index < m_pieces.size() ? m_pieces[index] : QString(); }

private:
    QStringList m_pieces;
};

// Blanks (spaces and tabs) removed at the start or the end.
QString WithoutLeadingBlanks(const QString& text);
QString WithoutTrailingBlanks(const QString& text);
