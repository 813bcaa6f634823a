#pragma once

#include <QObject>
#include <QString>

#include <map>

namespace vocalyte::tools {

/// Counts, while it lives, the paint events of every widget of the program by class, and the pixels
/// they were asked to paint, to show what repaints and how much.
class PaintTally : public QObject {
public:
    struct Paints {
        int events = 0;
        double pixels = 0.0;
    };

    PaintTally();
    ~PaintTally() override;
    PaintTally(const PaintTally&) = delete;
    PaintTally& operator=(const PaintTally&) = delete;

    const std::map<QString, Paints>& byClass() const { return m_byClass; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<QString, Paints> m_byClass;
};

} // namespace vocalyte::tools
