#pragma once

#include <QLabel>

// The sheet's caption over its page: the page's name in the button-face colour on a gradient from the
// button-text colour at the left to the button-face colour at the right.
class CCaptionLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CCaptionLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
