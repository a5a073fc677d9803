#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class NodesNotifier;

/// The add-node dialog: the URL, label and proxy mode typed, and the node they make.
class AddNodeForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The node settings screen provides its form")
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool proxyMode READ proxyMode NOTIFY changed)
    /// @brief Why the URL was refused; empty for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    /// `nodes` must outlive the form.
    explicit AddNodeForm(NodesNotifier& nodes, QObject* parent = nullptr);

    [[nodiscard]] const QString& url() const noexcept { return m_url; }
    [[nodiscard]] const QString& label() const noexcept { return m_label; }
    [[nodiscard]] bool proxyMode() const noexcept { return m_proxyMode; }
    [[nodiscard]] const QString& error() const noexcept { return m_error; }

    /// Empties the fields and turns the proxy mode on, as each opening of the dialog starts.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void editUrl(const QString& url);
    Q_INVOKABLE void editLabel(const QString& label);
    Q_INVOKABLE void setProxyMode(bool proxyMode);
    /// Lists the node typed and checks it; true when it was listed and the dialog may close.
    /// A blank URL does nothing; a URL that is no node's, or one listed already, is refused
    /// with the reason in `error`.
    Q_INVOKABLE bool add();

Q_SIGNALS:
    void changed();

private:
    NodesNotifier& m_nodes;
    QString m_url;
    QString m_label;
    bool m_proxyMode = true;
    QString m_error;
};

} // namespace tesku
