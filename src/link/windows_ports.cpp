// The ports on Windows: the system's serial-port map (the COM ports of
// RS-232 cards and USB adapters), opened as "\\.\COMn" and shown as "COMn"
// with the device's name where Windows has one.

#include "link/network_port.h"
#include "link/ports.h"
#include "link/windows_text.h"

#include <windows.h>
// After windows.h:
#include <devguid.h>
#include <setupapi.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace consolelink {

namespace {

const std::string devicePrefix = "\\\\.\\";

std::string trimmed(std::string text)
{
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// "COM3" from "USB Serial Port (COM3)", the form the device manager uses.
std::map<std::string, std::string> friendlyNames()
{
    std::map<std::string, std::string> names;
    HDEVINFO set = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return names;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        wchar_t buffer[256] = {};
        if (!SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_FRIENDLYNAME, nullptr,
                                               reinterpret_cast<BYTE*>(buffer), sizeof buffer - sizeof(wchar_t),
                                               nullptr))
            continue;
        std::string friendly = fromWide(buffer);
        const std::size_t open = friendly.rfind(" (COM");
        if (open == std::string::npos || friendly.back() != ')')
            continue;
        std::string port = friendly.substr(open + 2, friendly.size() - open - 3);
        names[port] = friendly.substr(0, open);
    }
    SetupDiDestroyDeviceInfoList(set);
    return names;
}

} // namespace

std::string portDisplayName(const std::string& devicePath)
{
    if (devicePath.rfind(devicePrefix, 0) != 0)
        return devicePath;
    std::string port = devicePath.substr(devicePrefix.size());
    const std::map<std::string, std::string> names = friendlyNames();
    auto found = names.find(port);
    return found == names.end() ? port : port + " (" + found->second + ")";
}

std::string typedPortPath(const std::string& typed)
{
    std::string text = trimmed(typed);
    if (isNetworkPortName(text))
        return text; // as typed
    // An entry of the list carries the device's name after the port.
    text = text.substr(0, text.find(" ("));
    if (text.empty() || text.rfind(devicePrefix, 0) == 0)
        return text;
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper.rfind("COM", 0) == 0)
        return devicePrefix + upper;
    return text; // a path of another kind, taken as it is
}

std::vector<std::string> listPorts()
{
    std::vector<std::string> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            DWORD nameLength = 256;
            wchar_t value[64] = {};
            DWORD valueSize = sizeof value - sizeof(wchar_t);
            DWORD type = 0;
            LONG status =
                RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(value), &valueSize);
            if (status == ERROR_NO_MORE_ITEMS)
                break;
            if (status == ERROR_SUCCESS && type == REG_SZ)
                ports.push_back(fromWide(value));
        }
        RegCloseKey(key);
    }
    std::sort(ports.begin(), ports.end(), naturalLess);
    ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
    std::vector<std::string> paths;
    for (const std::string& port : ports)
        paths.push_back(devicePrefix + port);
    return paths;
}

} // namespace consolelink
