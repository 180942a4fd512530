/*
 * Stores the recently worked network ports in the user's QSettings as one string list under a
 * single key. It also reorders a list so that the port just used comes first. list() trims
 * whatever is stored to recentPortsKept entries, while store() writes the given list unchanged,
 * without trimming.
 */
#include "app/recent_ports.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>

namespace app {

namespace {

const char* const key = "networkPorts";

class SettingsRecentPorts : public RecentPorts {
public:
    std::vector<std::string> list() const override
    {
        std::vector<std::string> ports;
        for (const QString& port : settings().value(QString::fromLatin1(key)).toStringList())
            ports.push_back(port.toStdString());
        // Written by hand or by another version: never more than the list holds.
        if (ports.size() > recentPortsKept)
            ports.resize(recentPortsKept);
        return ports;
    }

    void store(const std::vector<std::string>& ports) override
    {
        QStringList list;
        for (const std::string& port : ports)
            list.append(QString::fromStdString(port));
        QSettings s = settings();
        s.setValue(QString::fromLatin1(key), list);
    }

private:
    static QSettings settings()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zarvo"),
                         QStringLiteral("zarvo"));
    }
};

} // namespace

std::vector<std::string> withWorked(std::vector<std::string> ports, const std::string& port)
{
    // Every copy of the port is removed before it is inserted at the front, so it appears once:
    // with {a, b, c} and port b the result is {b, a, c}.
    ports.erase(std::remove(ports.begin(), ports.end(), port), ports.end());
    ports.insert(ports.begin(), port);
    // A ninth entry drops the oldest, which is the last one.
    if (ports.size() > recentPortsKept)
        ports.resize(recentPortsKept);
    return ports;
}

std::shared_ptr<RecentPorts> settingsRecentPorts()
{
    return std::make_shared<SettingsRecentPorts>();
}

} // namespace app
