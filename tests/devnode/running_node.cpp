/*
 * Runs a DevNode for tests on a dedicated Qt thread, built from the example genesis with an
 * optional merge patch. It opens one listener per address 127.0.0.N and starts the block timer.
 * Setup and teardown both go through a context object living on that thread, using blocking queued
 * calls, so the node is created and destroyed there. Any exception thrown during setup is carried
 * back and rethrown to the constructing thread.
 */
#include "running_node.h"

#include "chain/genesis.h"

#include <QMetaObject>

#include <exception>
#include <fstream>

namespace tesku::devnode::test {

namespace {

// Applies a JSON merge patch to the example genesis file. ordered_json keeps the file's key order
// in the text handed to the loader.
Genesis exampleGenesisWith(const std::string& changes)
{
    std::ifstream file(TESKU_DEVNODE_GENESIS);
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(file);
    document.merge_patch(nlohmann::ordered_json::parse(changes));
    return GenesisLoader::fromJson(document.dump());
}

} // namespace

RunningNode::RunningNode(std::size_t listenerCount, std::chrono::milliseconds blockInterval, bool sharedPort,
    const std::string& genesisChanges)
{
    // The thread must be running before the queued call is posted, or the blocking call below
    // would never be served.
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    std::exception_ptr failure;
    // BlockingQueuedConnection waits until the lambda has finished, so the by-reference captures
    // of locals and arguments stay valid.
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            try {
                m_node = std::make_unique<DevNode>(exampleGenesisWith(genesisChanges));
                for (std::size_t i = 0; i < listenerCount; ++i) {
                    // With a shared port, the first listener asks for port 0 so the system picks
                    // one. Each later listener reuses that port on its own address.
                    const quint16 wanted = sharedPort && !m_ports.empty() ? m_ports.front() : quint16 { 0 };
                    const HttpListener& listener
                        = m_node->listen(QHostAddress(QString::fromStdString(host(i))), wanted);
                    m_ports.push_back(listener.port());
                    m_listeners.push_back(&listener);
                }
                m_node->startBlocks(blockInterval);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    // An exception cannot cross the thread through invokeMethod, so it is captured in the lambda
    // and rethrown here.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

RunningNode::~RunningNode()
{
    // The node and context are destroyed on their own thread before it is asked to quit.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_node.reset();
            delete m_context;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

std::string RunningNode::host(std::size_t listener) const
{
    return "127.0.0." + std::to_string(listener + 1);
}

} // namespace tesku::devnode::test
