#include "link/worker.h"

#include <QThread>

namespace consolelink {

void startWorker(std::function<void()> task)
{
    QThread* thread = QThread::create(std::move(task));
    // The thread object goes when its work is done; nobody waits for it.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace consolelink
