#pragma once
// The addresses a guest can reach the server at, printed when it starts: the listen
// address itself, or for every address (0.0.0.0, ::) each IPv4 address of this
// machine's interfaces that are up, the others' first and loopback last.
#include <string>
#include <vector>

namespace server {

std::vector<std::string> reachableAddresses(const std::string& listenHost);

}  // namespace server
