/*
 * Turns a network value into its log name. The switch has no default, so a compiler can warn when
 * an enumerator lacks a case, and unnamed stored numbers fall through: 6 prints as "6".
 */
#include "ads/AdNetwork.h"

namespace hb {

std::string toString(AdNetwork network) {
    switch (network) {
        case AdNetwork::EMPTY: return "EMPTY";
        case AdNetwork::ADMOBINTERSTITIAL: return "ADMOBINTERSTITIAL";
        case AdNetwork::REELADS: return "REELADS";
        case AdNetwork::FACEBOOKINTERSTITIAL: return "FACEBOOKINTERSTITIAL";
        case AdNetwork::ADMOBREWARDEDVIDEO: return "ADMOBREWARDEDVIDEO";
        case AdNetwork::REELADSREWARDEDVIDEO: return "REELADSREWARDEDVIDEO";
        case AdNetwork::FACEBOOKREWARDEDVIDEO: return "FACEBOOKREWARDEDVIDEO";
    }
    return std::to_string(static_cast<std::int32_t>(network));
}

}  // namespace hb
