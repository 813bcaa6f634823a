#include "platform/camera/WorkerThread.h"

#include <QMetaObject>

namespace vocalyte::camera {

WorkerThread::WorkerThread(const QString& label, QThread::Priority priority)
    : m_label(label)
    , m_context(new QObject) {
    m_thread.setObjectName(label);
    m_context->moveToThread(&m_thread);
    m_thread.start(priority);
}

WorkerThread::~WorkerThread() {
    m_thread.quit();
    m_thread.wait();
    // The thread has ended, so its context can go from here; blocks still posted to it go with it.
    delete m_context;
}

void WorkerThread::async(std::function<void()> block) {
    QMetaObject::invokeMethod(m_context, std::move(block), Qt::QueuedConnection);
}

void WorkerThread::sync(std::function<void()> block) {
    QMetaObject::invokeMethod(m_context, std::move(block), Qt::BlockingQueuedConnection);
}

} // namespace vocalyte::camera
