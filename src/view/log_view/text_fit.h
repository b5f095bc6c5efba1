#pragma once

#include "view/log_view/text_measurer.h"

#include <QStringView>

// End of the cluster that starts at `from`: a code point (a surrogate pair stays whole), the combining
// marks and variation selectors after it, and a code point joined to it by a zero-width joiner.
qsizetype ClusterEnd(QStringView text, qsizetype from);

// Width of the text, cluster by cluster.
double TextWidth(ITextMeasurer& measurer, const CRunFont& font, QStringView text);

// How many units of the text fit in `maxWidth`, in whole clusters; `width` gets their width.
qsizetype FitText(ITextMeasurer& measurer, const CRunFont& font, QStringView text, double maxWidth, double& width);

// The character position nearest to `x` pixels from the text's left edge: after a cluster when `x` lies
// in its right half, else before it.
qsizetype PositionAtX(ITextMeasurer& measurer, const CRunFont& font, QStringView text, double x);
