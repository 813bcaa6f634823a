#pragma once

#include "ui/kit/ClickableWidget.h"

namespace vocalyte {

class RenderCache;

/// The white "chevron.backward" symbol, semibold, with generous room around it; a click runs the action,
/// silently. Walked to with the keyboard, it shows a focus ring.
class BackButton : public ClickableWidget {
    Q_OBJECT
public:
    explicit BackButton(std::function<void()> action, RenderCache& cache, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RenderCache& m_cache;
};

} // namespace vocalyte
