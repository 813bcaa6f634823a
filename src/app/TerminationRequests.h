#pragma once

#include <QObject>

class QSocketNotifier;

namespace vocalyte {

/// Turns SIGTERM and SIGINT (a logout, a shutdown, Ctrl+C) into an orderly quit of the main loop,
/// so that the song store saves what is pending before the process ends. One per process.
class TerminationRequests : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override;

private:
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vocalyte
