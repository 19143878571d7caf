#pragma once
// The lobby on the game port (docs/LOBBY.md): a connection whose first packet is a
// lobby hello instead of a login lists the server's tables, creates them and reserves
// a seat or a watching place, after which the client's own login is placed there.
// Lobby messages are 272-byte frames like the game's, byte 3 a code from 100 on, so
// one port and one framing serve both. Every text has a fixed field and a limit;
// a request that breaks any rule decodes to nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "wire/frame.h"

namespace wire::lobby {

enum class Code : std::uint8_t {
    // client -> server
    kHello = 100,   // the account whose seats and watching this connection arranges
    kCreate = 101,  // a new table: name, password, whether bots fill
    kSit = 102,     // reserve a seat: table, seat, password
    kWatch = 103,   // reserve a watching place: table, password
    // server -> client
    kTable = 110,      // one table as it stands (the list, and every change)
    kTableGone = 111,  // a table ended
    kAnswer = 112,     // the answer to a create, sit or watch
    kListed = 113,     // the first list is complete
};

constexpr std::size_t kIdByte = 8;  // table id, little-endian 32 bits
constexpr std::size_t kSeatFieldByte = 12;
constexpr std::size_t kFlagsByte = 13;
constexpr std::size_t kWatchersByte = 14;
constexpr std::size_t kResultByte = 15;
constexpr std::size_t kAccountByte = 16;        // 16 bytes
constexpr std::size_t kNameByte = 32;           // 64 bytes, UTF-8
constexpr std::size_t kPasswordByte = 96;       // 16 bytes
constexpr std::size_t kSeatKindsByte = 112;     // six bytes
constexpr std::size_t kSeatAccountsByte = 128;  // six fields of 16 bytes
constexpr std::size_t kAccountMax = 16, kNameMax = 64, kPasswordMax = 16;

constexpr std::uint8_t kWatchSeat = 0xFF;  // the answer's seat byte for a watching place

// An account is printable ASCII without blanks, 1..16 characters (the login's rule).
bool validAccount(const std::string& a);
// A table name: 1..64 bytes of well-formed UTF-8 without control characters.
bool validTableName(const std::string& n);
// A password: 0..16 printable ASCII characters without blanks.
bool validPassword(const std::string& p);

// What a lobby client asks. Which fields count depends on the code.
struct Request {
    Code code = Code::kHello;
    std::string account;      // kHello
    std::string name;         // kCreate
    bool botsFill = false;    // kCreate
    std::string password;     // kCreate, kSit, kWatch
    std::uint32_t table = 0;  // kSit, kWatch
    int seat = 0;             // kSit: 0..5

    GamePacket encode() const;
    // Nothing when the code is not a request's or any field breaks its rule.
    static std::optional<Request> decode(const GamePacket& p);
};

enum class SeatKind : std::uint8_t { kFree = 0, kPerson = 1, kBot = 2, kReserved = 3 };

// One table of the list. A seat's team is its parity (seats 0, 2, 4 and 1, 3, 5).
struct TableEntry {
    std::uint32_t id = 0;
    std::string name;
    bool isPrivate = false;
    bool botsFill = false;
    bool gameOn = false;
    int watchers = 0;  // 0..255
    std::array<SeatKind, 6> seats{};
    std::array<std::string, 6> accounts{};  // who sits or holds a reservation

    GamePacket encode() const;
    static std::optional<TableEntry> decode(const GamePacket& p);
};

enum class Result : std::uint8_t {
    kOk = 1,
    kNoTable = 2,
    kWrongPassword = 3,
    kSeatTaken = 4,
    kBadRequest = 5,
    kNameTaken = 6,
    kNoHello = 7,  // a create, sit or watch before the hello
    kBusy = 8,     // the account already sits or watches somewhere
    kTooMany = 9,  // the server holds as many tables as it will
};

struct Answer {
    Code to = Code::kCreate;  // which request it answers
    Result result = Result::kOk;
    std::uint32_t table = 0;
    std::uint8_t seat = 0;  // kWatchSeat for a watching place

    GamePacket encode() const;
    static std::optional<Answer> decode(const GamePacket& p);
};

GamePacket tableGone(std::uint32_t id);
GamePacket listed();
inline bool isLobby(const GamePacket& p) { return p[kCommandByte] >= 100 && p[kCommandByte] < 120; }

}  // namespace wire::lobby
