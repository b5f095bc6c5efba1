#pragma once

#include <QString>

// Widens half-width katakana (U+FF61-U+FF9F) to their full-width forms, joining a following
// dakuten or handakuten where a voiced letter exists (ka + dakuten becomes ga, ha + handakuten pa,
// u + dakuten vu); a sign that joins nothing becomes U+309B or U+309C. Other units are copied; a
// text without half-width katakana comes back shared, uncopied.
QString ToFullWidthKana(const QString& text);
