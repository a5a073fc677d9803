/*
 * Holds the add-node dialog's typed values and turns them into a listed node. Each edit emits
 * changed. Editing the URL also clears the last error, so a refusal shows only until the next
 * keystroke. add runs the URL through nodeBaseUrl, refuses malformed or already listed ones, and
 * hands new nodes to the notifier.
 */
#include "ui/settings/add_node_form.h"

#include "model/node_url.h"
#include "state/nodes_notifier.h"

namespace tesku {

AddNodeForm::AddNodeForm(NodesNotifier& nodes, QObject* parent)
    : QObject(parent)
    , m_nodes(nodes)
{
}

void AddNodeForm::clear()
{
    m_url.clear();
    m_label.clear();
    m_proxyMode = true;
    m_error.clear();
    Q_EMIT changed();
}

void AddNodeForm::editUrl(const QString& url)
{
    m_url = url;
    m_error.clear();
    Q_EMIT changed();
}

void AddNodeForm::editLabel(const QString& label)
{
    m_label = label;
    Q_EMIT changed();
}

void AddNodeForm::setProxyMode(bool proxyMode)
{
    m_proxyMode = proxyMode;
    Q_EMIT changed();
}

bool AddNodeForm::add()
{
    // A blank or all-space URL returns false without setting an error or emitting changed.
    if (m_url.trimmed().isEmpty()) {
        return false;
    }
    const std::optional<QString> url = nodeBaseUrl(m_url);
    if (!url) {
        m_error = QStringLiteral("Enter http:// or https://, a host and an optional port, nothing more.");
    } else if (m_nodes.state().lists(*url)) {
        m_error = QStringLiteral("This node is already listed.");
    } else {
        // A blank label falls back to "Custom Node". On success the function returns without
        // emitting changed and leaves the fields as typed.
        const QString label = m_label.trimmed();
        m_nodes.addNode(
            NodeModel::addedByUser(*url, label.isEmpty() ? QStringLiteral("Custom Node") : label, m_proxyMode));
        return true;
    }
    Q_EMIT changed();
    return false;
}

} // namespace tesku
