#pragma once

#include <QLabel>

namespace routerip::fw {

// The Qt widget of a label. Without word wrap its text stands on one line,
// and a text wider than the widget ends in "…" at the right edge instead of
// being cut off at a character boundary that hides the loss.
class LabelWidget : public QLabel {
public:
    LabelWidget();

    // What is drawn: the text, elided to the widget's width when it is on one line.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
};

} // namespace routerip::fw
