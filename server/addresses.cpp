#include "server/addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace server {

std::vector<std::string> reachableAddresses(const std::string& listenHost) {
    if (listenHost != "0.0.0.0" && listenHost != "::") return {listenHost};
    std::vector<std::string> out, loopback;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {listenHost};
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
        auto& to = (i->ifa_flags & IFF_LOOPBACK) ? loopback : out;
        if (std::find(to.begin(), to.end(), text) == to.end()) to.push_back(text);
    }
    freeifaddrs(list);
    out.insert(out.end(), loopback.begin(), loopback.end());
    if (out.empty()) out.push_back(listenHost);
    return out;
}

}  // namespace server
