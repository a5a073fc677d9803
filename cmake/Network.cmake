# Build-time settings that differ between the local development chain and the real one.
# A signature made for one chain id is never valid on the other, so a devnet build can
# never move mainnet funds.
if(TESKU_NETWORK STREQUAL "devnet")
  set(TESKU_CHAIN_ID "tesku-devnet")
  set(TESKU_APPLICATION_ID "tesku-wallet-devnet")
  set(TESKU_SECRET_SCHEMA "org.tesku.Wallet.Devnet")
  # One local devnode process serves all six.
  set(TESKU_BUILTIN_HOSTS "127.0.0.2" "127.0.0.3" "127.0.0.4" "127.0.0.5" "127.0.0.6" "127.0.0.7")
  # The legal pages of a development build are local placeholders.
  set(TESKU_WEBSITE_URL "file://${CMAKE_SOURCE_DIR}/data/devnet-site/")
elseif(TESKU_NETWORK STREQUAL "mainnet")
  set(TESKU_CHAIN_ID "tesku-mainnet")
  set(TESKU_APPLICATION_ID "tesku-wallet")
  set(TESKU_SECRET_SCHEMA "org.tesku.Wallet")
  # Placeholders from the documentation ranges until the real hosts are known: three under
  # the product's domain, two IPv4 addresses, one under a second domain.
  set(TESKU_BUILTIN_HOSTS "node1.tesku.example" "node2.tesku.example" "node3.tesku.example"
      "192.0.2.10" "198.51.100.20" "node.tesku-network.example")
  set(TESKU_WEBSITE_URL "https://tesku.example/")
else()
  message(FATAL_ERROR "TESKU_NETWORK must be devnet or mainnet, not '${TESKU_NETWORK}'")
endif()

list(JOIN TESKU_BUILTIN_HOSTS "\", \"" TESKU_BUILTIN_HOSTS_TEXT)
set(TESKU_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/cmake/build_config.h.in"
               "${TESKU_GENERATED_DIR}/tesku/build_config.h" @ONLY)
