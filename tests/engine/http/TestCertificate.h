#pragma once
// A throwaway self-signed certificate for the TLS tests.
#include <filesystem>
#include <string>

namespace engine::test {

/// Writes a self-signed P-256 certificate valid for a day with the given
/// subjectAltName (e.g. "IP:127.0.0.1") and its private key, both PEM. False on failure.
bool WriteSelfSignedCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                                const std::string& subjectAltName);

}  // namespace engine::test
