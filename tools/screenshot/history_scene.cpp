/*
 * Prepares the data shown in two pictures. One part writes five transfers into a history folder
 * and points the main window's device services at that folder. The other puts a kept read into the
 * main window and then changes two registers of the image, so that the image differs from the
 * read.
 */
#include "history_scene.h"

#include "app/device_controller.h"
#include "app/main_window.h"
#include "model/history.h"

#include <ctime>

namespace {

using Clock = std::chrono::system_clock;

// Times are in local time; tm_mon counts from zero, and tm_isdst -1 lets mktime decide whether
// daylight saving applies.
Clock::time_point at(int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm));
}

// brokenAt stays -1 for transfers that did not break; only the SendBroken entry passes an address,
// 0x15C.
model::HistoryRecord record(model::Transfer transfer, bool model8a, bool board, bool fms, const char* version,
                            const char* port, int brokenAt = -1)
{
    model::HistoryRecord r;
    r.transfer = transfer;
    r.brokenAt = brokenAt;
    r.model8a = model8a;
    r.board = board;
    r.fms = fms;
    r.versionText = version;
    r.port = port;
    return r;
}

model::Register console(bool model8a, bool board, bool fms)
{
    model::Register image;
    image.model8a = model8a;
    image.board = board;
    image.fms = fms;
    // Register 024 holds 5C here so that prepareChanges can show it changed to 5D.
    image.setReg(0x024, "5C");
    return image;
}

const char* const version8a = " KRTX8a V3.07 12.03.2004\n mit Koppelfeldplatine\n mit Option FMS";

} // namespace

void prepareHistory(app::CKRTX4a8aDlg& main, const std::string& folder)
{
    using model::Transfer;
    const model::Register full = console(true, true, true), plain = console(false, false, false);
    // The first two entries are a plain 4a without board or FMS on one port; the last three are an
    // 8a with both, on another port.
    model::keepEntry(folder, plain, record(Transfer::Read, false, false, false, " KRTX4a V3.05 02.11.2001", "ttyS0"),
                     at(2, 9, 41, 12));
    model::keepEntry(folder, plain, record(Transfer::Sent, false, false, false, " KRTX4a V3.05 02.11.2001", "ttyS0"),
                     at(2, 9, 58, 3));
    model::keepEntry(folder, full, record(Transfer::Read, true, true, true, version8a, "ttyUSB0"), at(13, 14, 3, 27));
    model::keepEntry(folder, full, record(Transfer::SendBroken, true, true, true, version8a, "ttyUSB0", 0x15C),
                     at(13, 14, 10, 5));
    model::keepEntry(folder, full, record(Transfer::Sent, true, true, true, version8a, "ttyUSB0"), at(13, 14, 12, 40));
    // The system services are copied and only the history folder is changed, so everything else
    // works as usual.
    app::DeviceServices services = app::systemDeviceServices();
    services.historyFolder = folder;
    main.device().setServices(services);
}

void prepareChanges(app::CKRTX4a8aDlg& main)
{
    model::Register read = console(true, true, true);
    read.versionText = version8a;
    // The kept transfer holds the image as read; the main window gets a copy, and two registers
    // are then changed (024 from 5C to 5D, 02B set to 02), giving the differences to show.
    app::KeptTransfer kept{
        read, record(model::Transfer::Read, true, true, true, version8a, "ttyUSB0"), "13.12.2026 14:03:27", {}};
    main.transfers().remember(kept);
    main.image() = read;
    main.image().setReg(0x024, "5D");
    main.image().setReg(0x02B, "02");
}
