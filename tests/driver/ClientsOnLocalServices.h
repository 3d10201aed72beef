#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/testing/TempDirectory.h"
#include "tests/driver/DriverProcess.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

#ifndef VEVIDU_DRIVER_PROGRAM
#error "VEVIDU_DRIVER_PROGRAM must name the test client"
#endif
#ifndef VEVIDU_SAMPLE_PACK
#error "VEVIDU_SAMPLE_PACK must name the sample content pack"
#endif

namespace Vevidu::Game::Testing {

// Two test client processes (the shell's hubs are process-wide) against the
// local services of this test, each in a data directory of its own.
class ClientsOnLocalServices : public ::testing::Test {
 protected:
  ClientsOnLocalServices() {
    std::filesystem::copy_file(VEVIDU_SAMPLE_PACK, bed.SeedsDirectory().parent_path() / "GameData.bin",
                               std::filesystem::copy_options::overwrite_existing);
    // Test values only; the game's own come from its settings. The session id
    // is the services' integrity salt, as the social service checks its tag.
    std::ofstream(settings) << "services_url=" << bed.Host().BaseUrl() << "\n"
                            << "ca_file=" << bed.Host().CaFile().string() << "\n"
                            << "env_name=local\napp_id=7001\n"
                            << "session_id=" << bed.Host().Social().IntegritySalt() << "\n"
                            << "save_cipher_salt=0102030405060708090a0b0c0d\n"
                            << "ad_mediation_key=0123456789abcdef0123456789abcdef\n";
  }

  // Boots a client and waits until it is home; its game account, or 0.
  std::int64_t BootHome(DriverProcess& client) {
    const auto identified = client.WaitFor("identified");
    const auto booted = client.WaitFor("booted");
    EXPECT_TRUE(identified && booted) << "see " << client.LogFile();
    return identified ? (*identified)["game_account"].get<std::int64_t>() : 0;
  }

  Tools::LocalServices::LocalServicesTestBed bed;
  Common::TempDirectory work;
  std::filesystem::path settings = work.Path() / "environment.settings";
  std::filesystem::path program = VEVIDU_DRIVER_PROGRAM;
};

}  // namespace Vevidu::Game::Testing
