#pragma once
// The inbound command catalogue as the server tests count it: one key per command and
// per sub-code that picks a handler at the client — the prompt or announcement and kind
// of 2, the stage of 3, the kind of 4, the stage of 5, the action, mode and event of 6,
// the stage of 8 (with the kind of a tribute made), the case of 16, the result of 18
// and 29.
#include <string>
#include <vector>

#include "wire/commands.h"
#include "wire/frame.h"

namespace servertest {

inline std::vector<std::string> catalogueKeys(const wire::GamePacket& p) {
    const int c = int(wire::commandOf(p));
    std::string key = std::to_string(c);
    switch (c) {
        case 2:
            return {key + "/" + std::to_string(p[11]) + "/" + std::to_string(p[8])};
        case 3:
        case 5:
        case 18:
        case 29:
            return {key + "/" + std::to_string(p[15])};
        case 4:
            return {key + "/" + std::to_string(p[8])};
        case 6:
            return {"6a" + std::to_string(p[15]), "6m" + std::to_string(p[11]),
                    "6e" + std::to_string(p[16])};
        case 8:
            return {key + "/" + std::to_string(p[11]) +
                    (p[11] == 2 ? "k" + std::to_string(p[8]) : "")};
        case 16:
            return {key + "/" + (p[15] == 1 ? (p[6] == 0x7F ? "all" : "some") : "gold")};
        default:
            return {key};
    }
}

// Every key of the catalogue the client handles.
inline const std::vector<std::string>& inboundCatalogue() {
    static const std::vector<std::string> all = {
        "1",    "2/0/1", "2/0/2", "2/1/1", "2/1/2", "3/1",    "3/0",     "4/1",     "4/2",  "5/1",
        "5/2",  "5/3",   "5/4",   "5/5",   "5/6",   "6a0",    "6a1",     "6a2",     "6a3",  "6a4",
        "6a5",  "6a9",   "6a10",  "6m1",   "6m2",   "6m3",    "6m4",     "6m5",     "6e1",  "6e2",
        "6e3",  "8/1",   "8/2k4", "8/3",   "9",     "16/all", "16/some", "16/gold", "18/1", "18/2",
        "18/3", "19",    "20",    "21",    "22",    "23",     "29/1",    "29/0"};
    return all;
}

}  // namespace servertest
