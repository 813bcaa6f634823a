/*
 * Switches a widget between direct drawing at full opacity and drawing through a Qt opacity effect
 * below it. Turning the effect on clears the opaque-paint flag of each opaque descendant and
 * remembers that descendant. Turning it off removes the effect, which Qt deletes, nulling
 * `m_effect`, and restores the flag on those descendants still alive.
 */
#include "ui/kit/OpacityEffect.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace vocalyte {

OpacityEffect::OpacityEffect(QWidget& target)
    : m_target(target) {}

void OpacityEffect::setOpacity(qreal opacity) {
    if (opacity >= 1.0) {
        drawDirectly();
        return;
    }
    drawThroughEffect();
    m_effect->setOpacity(opacity);
}

void OpacityEffect::drawThroughEffect() {
    if (m_effect) {
        return;
    }
    for (QWidget* descendant : m_target.findChildren<QWidget*>()) {
        if (descendant->testAttribute(Qt::WA_OpaquePaintEvent)) {
            descendant->setAttribute(Qt::WA_OpaquePaintEvent, false);
            m_seeThrough.emplace_back(descendant);
        }
    }
    m_effect = new QGraphicsOpacityEffect;
    m_target.setGraphicsEffect(m_effect);
}

void OpacityEffect::drawDirectly() {
    if (!m_effect) {
        return;
    }
    m_target.setGraphicsEffect(nullptr);
    for (const QPointer<QWidget>& descendant : m_seeThrough) {
        if (descendant) {
            descendant->setAttribute(Qt::WA_OpaquePaintEvent, true);
        }
    }
    m_seeThrough.clear();
}

} // namespace vocalyte
