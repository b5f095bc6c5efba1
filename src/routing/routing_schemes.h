#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Whether a text holds any of a list of URL schemes ("http://", "mailto:"), case-sensitive, as
// QString::contains would tell for each scheme. A scheme with a character other than an ASCII letter or
// digit is looked for only where that character occurs in the text, so a text without ":" costs one
// vectorised scan however many "...:" schemes there are; the rest are searched for whole.
class CSchemeFinder
{
public:
    CSchemeFinder() = default;
    explicit CSchemeFinder(const QStringList& schemes);

    const QStringList& Schemes() const { return m_schemes; }
    bool FoundIn(QStringView text) const;

private:
    struct AnchoredScheme
    {
        QString scheme;
        qsizetype anchorAt = 0; // where the anchor character sits in the scheme
    };
    struct Anchor
    {
        QChar character;
        std::vector<AnchoredScheme> schemes;
    };

    QStringList m_schemes;
    std::vector<Anchor> m_anchors;
    std::vector<QString> m_unanchored;
};
