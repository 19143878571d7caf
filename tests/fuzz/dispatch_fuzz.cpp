// Arbitrary server packets into the dispatcher: the input is cut into 272-byte
// packets (the last one padded with zeros) and handed one after the other to a
// connected client on the fake platform, as the pump hands them over. No packet
// may make a handler read or write outside its arrays.
//
// One client serves every input: after each, the hall takes the player away from
// the table (its leave, 1024) and sends him to a table again (its connect-again, 22),
// the way a player leaves and sits down again, which brings the client back to a
// fresh connection with its login sent. Only an input that ended the client's
// process costs a new client.
//
// The client's program folder is the target's own, with its records folder unwritable
// (a file stands in its place), as on a read-only installation: every new table
// would otherwise create a record file and list the folder to keep its newest
// tables, which cost more than everything else an input does.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client.h"
#include "pictures/resource_store.h"
#include "platform/fake/fake_platform.h"
#include "platform/hall_window.h"
#include "record/record_folder.h"

namespace {

// A picture of 10 x 10 for every resource id the tables name, so that every picture
// a handler asks for is found and shown (the fake decoder reads only the header).
const pictures::ResourceStore& pictureStore() {
    static const pictures::MemoryResourceStore store = [] {
        pictures::MemoryResourceStore s;
        const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 10, 0, 10, 0};
        for (int id = 0; id < 1000; ++id) s.resources[id] = gif;
        return s;
    }();
    return store;
}

// The program folder of this run, its records folder a file.
const std::string& programFolder() {
    static const std::string folder = [] {
        const std::string f = "/tmp/dravik-dispatch-fuzz";
        std::filesystem::create_directories(f);
        if (std::FILE* stand = std::fopen((f + "/" + record::kFolderName).c_str(), "w"))
            std::fclose(stand);
        return f;
    }();
    return folder;
}

}  // namespace

namespace {

// A client connected to its table with the login sent, and the hall beside it.
struct Table {
    platform::FakePlatform fp;
    std::optional<app::Client> table;
    app::Client& client;
    Table() : client(make()) {
        fp.hallWindow.open("Brenmoor");
        client.start("me$key$127.0.0.1$2000$home$");
        fp.loop.drain();
        fp.socket.accept();
        fp.loop.advance(200);
    }
    app::Client& make() {
        fp.shell.folder = programFolder();
        return table.emplace(fp.platform(), pictureStore());
    }
    void fromHall(std::uint32_t msg) {
        fp.hallWindow.send(client.MainForm.caption, msg, 0, 0);
        fp.loop.advance(50);
    }
    // Back to a fresh connection: the hall's leave and its connect-again.
    void sitAgain() {
        fromHall(platform::kHallMsg1024);
        fromHall(platform::kHallConnecting);
        fp.socket.accept();
        fp.loop.advance(200);
        fp.socket.sent.clear();  // what the client wrote is nobody's concern here
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<Table> table;
    try {
        if (!table) table = std::make_unique<Table>();
        Table& t = *table;
        for (std::size_t at = 0; at < size; at += wire::kPacketSize) {
            wire::GamePacket p{};
            std::memcpy(p.data(), data + at, std::min(wire::kPacketSize, size - at));
            t.client.dispatcher.DispatchPacket(p);
            t.fp.loop.advance(50);
        }
        t.sitAgain();
    } catch (const platform::ProcessEnd&) {
        // A refused login or a closed table ends the client: a normal outcome, after
        // which the next input gets a new one.
        table.reset();
    }
    return 0;
}
