# Build-time settings that differ between the local development chain and the real one.
# A signature made for one chain id is never valid on the other, so a devnet build can
# never move mainnet funds.
if(TESKU_NETWORK STREQUAL "devnet")
  set(TESKU_CHAIN_ID "tesku-devnet")
  set(TESKU_APPLICATION_ID "tesku-wallet-devnet")
  set(TESKU_SECRET_SCHEMA "org.tesku.Wallet.Devnet")
elseif(TESKU_NETWORK STREQUAL "mainnet")
  set(TESKU_CHAIN_ID "tesku-mainnet")
  set(TESKU_APPLICATION_ID "tesku-wallet")
  set(TESKU_SECRET_SCHEMA "org.tesku.Wallet")
else()
  message(FATAL_ERROR "TESKU_NETWORK must be devnet or mainnet, not '${TESKU_NETWORK}'")
endif()

set(TESKU_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/cmake/build_config.h.in"
               "${TESKU_GENERATED_DIR}/tesku/build_config.h" @ONLY)
