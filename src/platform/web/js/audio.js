// The browser build's sound: the game's clips as Web Audio buffers, played on two channels (effects and
// music) through a gain each, so that muting and volume take effect at once. The sound starts at the
// player's first touch or key, as browsers require (WebAudio).
Module.quorvaneAudio = (function () {
  'use strict';
  const Context = window.AudioContext || window.webkitAudioContext;
  let context = null;
  const clips = new Map();
  const channels = [];

  function ensureContext() {
    if (!context && Context) {
      context = new Context();
      for (const channel of channels) connect(channel);
    }
    return context;
  }
  function connect(channel) {
    channel.gain = context.createGain();
    channel.gain.connect(context.destination);
    applyGain(channel);
  }
  function applyGain(channel) {
    if (channel.gain) channel.gain.gain.value = channel.muted ? 0 : channel.volume;
  }
  function start(channel, name, loop, offset) {
    const buffer = clips.get(name);
    if (!ensureContext() || !buffer) return null;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(channel.gain);
    const playing = { source, name, loop, startedAt: context.currentTime - (offset || 0), ended: false };
    source.onended = () => {
      playing.ended = true;
      channel.sources.delete(playing);
    };
    channel.sources.add(playing);
    source.start(0, offset || 0);
    return playing;
  }
  function stopAll(channel) {
    for (const playing of channel.sources) {
      playing.source.onended = null;
      try { playing.source.stop(); } catch (ignored) { /* never started */ }
    }
    channel.sources.clear();
  }

  Module.quorvanePage.SetAudioStarter(() => {
    if (ensureContext() && context.state === 'suspended') context.resume().catch(() => {});
  });

  return {
    AddChannel() {
      const channel = { gain: null, muted: false, volume: 1, paused: false, sources: new Set(), track: null,
                        heldTrack: null, waiting: [] };
      channels.push(channel);
      if (context) connect(channel);
      return channels.length - 1;
    },
    AddClip(name, samples, frames, rate) {
      // Buffers are made without a running context: an offline one of the same rate serves to make them.
      const maker = ensureContext();
      if (!maker) return;
      const buffer = maker.createBuffer(2, Math.max(frames, 1), rate);
      const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
      for (let i = 0; i < frames; ++i) {
        left[i] = samples[2 * i] / 32768;
        right[i] = samples[2 * i + 1] / 32768;
      }
      clips.set(name, buffer);
    },
    HasClip(name) {
      return clips.has(name);
    },
    PlayOneShot(c, name) {
      const channel = channels[c];
      if (channel.paused) channel.waiting.push(name);
      else start(channel, name, false, 0);
    },
    Play(c, name, loop) {
      const channel = channels[c];
      if (channel.track) {
        channel.track.source.onended = null;
        try { channel.track.source.stop(); } catch (ignored) { /* never started */ }
        channel.sources.delete(channel.track);
      }
      channel.track = null;
      channel.heldTrack = null;
      if (channel.paused) channel.heldTrack = { name, loop, offset: 0 };
      else channel.track = start(channel, name, loop, 0);
    },
    Stop(c) {
      const channel = channels[c];
      stopAll(channel);
      channel.track = null;
      channel.heldTrack = null;
      channel.waiting = [];
    },
    IsPlaying(c) {
      const channel = channels[c];
      return (channel.track && !channel.track.ended) || channel.heldTrack ? 1 : 0;
    },
    SetMute(c, muted) {
      channels[c].muted = !!muted;
      applyGain(channels[c]);
    },
    SetVolume(c, volume) {
      channels[c].volume = volume;
      applyGain(channels[c]);
    },
    // The page hidden: nothing is heard until it is back (the game also holds its music).
    SetBackground(hidden) {
      if (!context) return;
      if (hidden) context.suspend().catch(() => {});
      else context.resume().catch(() => {});
    },
    SetPaused(c, paused) {
      const channel = channels[c];
      if (channel.paused === !!paused) return;
      channel.paused = !!paused;
      if (paused) {
        // The track is held where it is; effects under way are short and end here.
        const track = channel.track;
        if (track && !track.ended && context) {
          const length = track.source.buffer.duration;
          let offset = context.currentTime - track.startedAt;
          if (track.loop) offset %= length;
          channel.heldTrack = { name: track.name, loop: track.loop, offset: Math.min(offset, length) };
        }
        stopAll(channel);
        channel.track = null;
      } else {
        if (channel.heldTrack) {
          const held = channel.heldTrack;
          channel.heldTrack = null;
          channel.track = start(channel, held.name, held.loop, held.offset);
        }
        for (const name of channel.waiting) start(channel, name, false, 0);
        channel.waiting = [];
      }
    },
  };
})();
