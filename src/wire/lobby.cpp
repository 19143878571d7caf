#include "wire/lobby.h"

namespace wire::lobby {
namespace {

constexpr std::size_t kAnswersByte = 7;  // the answer: which request it answers

bool printableWord(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

// A fixed field must hold its text and zeros after it: bytes after the first zero
// are refused, so that one request has one encoding.
std::optional<std::string> field(const GamePacket& p, std::size_t at, std::size_t size) {
    const std::string_view text = getZeroEnded(p, at, size);
    for (std::size_t i = at + text.size(); i < at + size; ++i)
        if (getByte(p, i) != 0) return std::nullopt;
    return std::string(text);
}

void putField(GamePacket& p, std::size_t at, const std::string& text, std::size_t size) {
    putBytes(p, at, text, size);
}

}  // namespace

bool validAccount(const std::string& a) {
    return !a.empty() && a.size() <= kAccountMax && printableWord(a);
}

bool validPassword(const std::string& p) { return p.size() <= kPasswordMax && printableWord(p); }

bool validTableName(const std::string& n) {
    if (n.empty() || n.size() > kNameMax) return false;
    for (std::size_t i = 0; i < n.size();) {
        const unsigned char c = static_cast<unsigned char>(n[i]);
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
        if (len == 0 || i + len > n.size()) return false;
        if (len == 1 && (c < 0x20 || c == 0x7F)) return false;
        std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char t = static_cast<unsigned char>(n[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = cp << 6 | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not UTF-8.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if (cp >= 0x80 && cp < 0xA0) return false;  // the C1 controls
        i += len;
    }
    return true;
}

GamePacket Request::encode() const {
    GamePacket p = makePacket(static_cast<std::uint8_t>(code));
    switch (code) {
        case Code::kHello:
            putField(p, kAccountByte, account, kAccountMax);
            break;
        case Code::kCreate:
            putField(p, kNameByte, name, kNameMax);
            putField(p, kPasswordByte, password, kPasswordMax);
            p[kFlagsByte] = botsFill ? 1 : 0;
            break;
        case Code::kSit:
            p[kSeatFieldByte] = static_cast<std::uint8_t>(seat);
            [[fallthrough]];
        case Code::kWatch:
            putLe32(p, kIdByte, table);
            putField(p, kPasswordByte, password, kPasswordMax);
            break;
        default:
            break;
    }
    return p;
}

std::optional<Request> Request::decode(const GamePacket& p) {
    Request r;
    r.code = static_cast<Code>(p[kCommandByte]);
    switch (r.code) {
        case Code::kHello: {
            auto a = field(p, kAccountByte, kAccountMax);
            if (!a || !validAccount(*a)) return std::nullopt;
            r.account = *a;
            return r;
        }
        case Code::kCreate: {
            auto n = field(p, kNameByte, kNameMax);
            auto pw = field(p, kPasswordByte, kPasswordMax);
            if (!n || !pw || !validTableName(*n) || !validPassword(*pw) || p[kFlagsByte] > 1)
                return std::nullopt;
            r.name = *n;
            r.password = *pw;
            r.botsFill = p[kFlagsByte] == 1;
            return r;
        }
        case Code::kSit:
        case Code::kWatch: {
            auto pw = field(p, kPasswordByte, kPasswordMax);
            if (!pw || !validPassword(*pw)) return std::nullopt;
            r.password = *pw;
            r.table = getLe32(p, kIdByte);
            if (r.code == Code::kSit) {
                if (p[kSeatFieldByte] > 5) return std::nullopt;
                r.seat = p[kSeatFieldByte];
            }
            return r;
        }
        default:
            return std::nullopt;
    }
}

GamePacket TableEntry::encode() const {
    GamePacket p = makePacket(static_cast<std::uint8_t>(Code::kTable));
    putLe32(p, kIdByte, id);
    p[kFlagsByte] =
        static_cast<std::uint8_t>((isPrivate ? 1 : 0) | (botsFill ? 2 : 0) | (gameOn ? 4 : 0));
    p[kWatchersByte] = static_cast<std::uint8_t>(watchers < 0     ? 0
                                                 : watchers > 255 ? 255
                                                                  : watchers);
    putField(p, kNameByte, name, kNameMax);
    for (std::size_t k = 0; k < 6; ++k) {
        p[kSeatKindsByte + k] = static_cast<std::uint8_t>(seats[k]);
        putField(p, kSeatAccountsByte + 16 * k, accounts[k], kAccountMax);
    }
    return p;
}

std::optional<TableEntry> TableEntry::decode(const GamePacket& p) {
    if (p[kCommandByte] != static_cast<std::uint8_t>(Code::kTable) || p[kFlagsByte] > 7)
        return std::nullopt;
    TableEntry e;
    e.id = getLe32(p, kIdByte);
    e.isPrivate = p[kFlagsByte] & 1;
    e.botsFill = p[kFlagsByte] & 2;
    e.gameOn = p[kFlagsByte] & 4;
    e.watchers = p[kWatchersByte];
    auto n = field(p, kNameByte, kNameMax);
    if (!n || (!n->empty() && !validTableName(*n))) return std::nullopt;
    e.name = *n;
    for (std::size_t k = 0; k < 6; ++k) {
        const std::uint8_t kind = p[kSeatKindsByte + k];
        auto a = field(p, kSeatAccountsByte + 16 * k, kAccountMax);
        if (kind > 3 || !a || (!a->empty() && !validAccount(*a))) return std::nullopt;
        e.seats[k] = static_cast<SeatKind>(kind);
        e.accounts[k] = *a;
    }
    return e;
}

GamePacket Answer::encode() const {
    GamePacket p = makePacket(static_cast<std::uint8_t>(Code::kAnswer));
    p[kAnswersByte] = static_cast<std::uint8_t>(to);
    p[kResultByte] = static_cast<std::uint8_t>(result);
    p[kSeatFieldByte] = seat;
    putLe32(p, kIdByte, table);
    return p;
}

std::optional<Answer> Answer::decode(const GamePacket& p) {
    if (p[kCommandByte] != static_cast<std::uint8_t>(Code::kAnswer)) return std::nullopt;
    const std::uint8_t to = p[kAnswersByte], result = p[kResultByte];
    if (to < 101 || to > 103 || result < 1 || result > 9) return std::nullopt;
    Answer a;
    a.to = static_cast<Code>(to);
    a.result = static_cast<Result>(result);
    a.table = getLe32(p, kIdByte);
    a.seat = p[kSeatFieldByte];
    return a;
}

GamePacket tableGone(std::uint32_t id) {
    GamePacket p = makePacket(static_cast<std::uint8_t>(Code::kTableGone));
    putLe32(p, kIdByte, id);
    return p;
}

GamePacket listed() { return makePacket(static_cast<std::uint8_t>(Code::kListed)); }

}  // namespace wire::lobby
